// The page: the amount box with its uppercase as one types, the half-width
// form and the digit count, copy, the session's history, the check of a
// written amount and the reading of uppercase back. Every answer comes from
// the daxie layer (makeDaxie, web/js/api.js) over the WebAssembly core; this
// script only shows it, in Chinese.
"use strict";

const kRuleSource = "（《正确填写票据和结算凭证的基本规定》）";

// What each error class means, in plain Chinese, naming the rule.
const kErrorExplanations = {
  "not-an-amount": "不是金额：金额由数字组成，可带正负号、￥ 或 ¥、小数点、每三位一个逗号（1,234.56）、指数（1.5E+07）和末尾的“元”，全角半角均可，不能有其他文字。",
  "too-precise": "小数超过两位：核对的金额要精确到分，最多两位小数。",
  overflow: "溢出：超出范围，大写金额最多写到玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分（9999999999999.99 元）。",
  empty: "没有金额：只有空格、“人民币”或“负”。",
  "forbidden-char": "用了不能用的字：大写金额只能用 零壹贰叁肆伍陆柒捌玖、拾佰仟万亿、元（圆）角分、整（正），不能用一二三、十百千、两、毛、另、〇、阿拉伯数字或其他文字" + kRuleSource + "。",
  "bad-order": "单位顺序不对或重复：单位要从大到小，各写一次，如“壹仟壹佰元整”，不能写“壹拾佰元”“壹亿亿元”。",
  "missing-digit": "单位前缺少数字：每个单位前都要有数字，如“壹万元整”，不能写“万元整”“壹佰拾元整”。",
  "zheng-after-fen": "“分”后不能写“整”（正）：金额写到分为止时不写“整”" + kRuleSource + "。",
  ambiguous: "有两种读法：数字之间的 0 要写“零”，例如“壹仟伍元整”既可读作 1005 也可读作 1500，应写“壹仟零伍元整”；整数和角分之间要有“元”" + kRuleSource + "。",
  malformed: "不是完整的大写金额：数字要带单位，要写到元、角或分，“整”后不能再有文字，“负”和“人民币”只能在最前面。",
};

// What each warning means: the text still has one reading, but breaks a rule.
const kWarningExplanations = {
  "zheng-missing": "写到“元”为止时，后面要写“整”（或“正”）" + kRuleSource + "。",
  "leading-shi": "以“拾”开头时要写“壹拾”，如“壹拾伍元整”" + kRuleSource + "。",
  "zero-with-unit": "“零”后不带单位：写“叁佰贰拾伍元零肆分”，不写“零角”。",
  "zero-missing": "数字中间的 0 要写“零”：325.04 写作“叁佰贰拾伍元零肆分”" + kRuleSource + "。",
  "zero-extra": "多写了“零”：没有 0 的地方写了零，或连写了两个零（连续的 0 只写一个零）。",
  blank: "大写金额中间不应有空格。",
};

const kVerdictWords = {
  match: "一致",
  mismatch: "不一致",
  unreadable: "大写无法读出",
  "rule broken": "金额一致，但书写不规范",
};

function byId(id) {
  return document.getElementById(id);
}

// Errors about a text as a whole, with no place to point at: figures are
// read as a whole, and an empty text has none.
const kWholeTextErrors = new Set(["not-an-amount", "too-precise", "empty"]);

function explainError(error, ofFigures) {
  const placed = !ofFigures && !kWholeTextErrors.has(error.kind) && error.character;
  const where = placed ? `第 ${error.index + 1} 个字“${error.character}”处：` : "";
  return where + (kErrorExplanations[error.kind] || error.message);
}

function warningItems(list, warnings) {
  for (const warning of warnings) {
    const item = document.createElement("li");
    const where = warning.character ? `第 ${warning.index + 1} 个字“${warning.character}”处：` : "";
    item.textContent = where + (kWarningExplanations[warning.rule] || warning.rule);
    list.append(item);
  }
}

function paragraph(text) {
  const p = document.createElement("p");
  p.textContent = text;
  return p;
}

// Shows a verdict box: its tone (good, warn, bad, or none) and its lines.
function showVerdict(box, tone, lines, warnings) {
  box.className = "verdict" + (tone ? " " + tone : "");
  box.replaceChildren(...lines.map(paragraph));
  if (warnings && warnings.length) {
    const list = document.createElement("ul");
    warningItems(list, warnings);
    box.append(list);
  }
}

function startPage(daxie) {
  const amount = byId("amount");
  const result = byId("result");
  const folded = byId("folded");
  const digits = byId("digits");
  const copyButton = byId("copy");
  const copyFeedback = byId("copy-feedback");
  const history = byId("history");
  const historyEmpty = byId("history-empty");
  const clearHistory = byId("clear-history");

  // The current conversion: the amount as typed and its uppercase, or null.
  let current = null;

  function convert() {
    const typed = amount.value;
    const form = daxie.halfWidth(typed);
    folded.textContent = form.text;
    digits.textContent = String(form.digits);
    current = null;
    result.classList.remove("error");
    if (typed.trim() === "") {
      result.textContent = "";
      return;
    }
    try {
      current = { figures: typed, words: daxie.toChineseAmount(typed) };
      result.textContent = current.words;
    } catch (error) {
      if (!(error instanceof daxie.DaxieError)) throw error;
      result.classList.add("error");
      result.textContent = explainError(error, true);
    }
  }

  function updateHistoryState() {
    const empty = history.children.length === 0;
    historyEmpty.hidden = !empty;
    clearHistory.disabled = empty;
  }

  // Newest first; the same conversion twice in a row is kept once.
  function remember() {
    if (!current) return;
    const latest = history.firstElementChild;
    if (latest && latest.dataset.figures === current.figures && latest.dataset.words === current.words) return;
    const item = document.createElement("li");
    item.dataset.figures = current.figures;
    item.dataset.words = current.words;
    const figures = document.createElement("span");
    figures.className = "figures";
    figures.textContent = current.figures;
    item.append(figures, current.words);
    history.prepend(item);
    updateHistoryState();
  }

  let feedbackTimer = 0;
  function feedback(text) {
    copyFeedback.textContent = text;
    clearTimeout(feedbackTimer);
    feedbackTimer = setTimeout(() => (copyFeedback.textContent = ""), 3000);
  }

  // The clipboard API where the page may use it (file:// and 127.0.0.1 are
  // secure contexts), else the older copy command on a hidden field.
  async function writeClipboard(text) {
    if (navigator.clipboard && window.isSecureContext) {
      try {
        await navigator.clipboard.writeText(text);
        return true;
      } catch (ignored) {
        // Permission refused: try the older way.
      }
    }
    const field = document.createElement("textarea");
    field.value = text;
    field.setAttribute("readonly", "");
    field.style.position = "fixed";
    field.style.opacity = "0";
    document.body.append(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch (ignored) {
      copied = false;
    }
    field.remove();
    amount.focus();
    return copied;
  }

  async function copy() {
    if (!current) {
      feedback("没有可复制的大写金额");
      return;
    }
    remember();
    const copied = await writeClipboard(current.words);
    feedback(copied ? "已复制" : "复制失败：浏览器不允许写入剪贴板");
  }

  amount.addEventListener("input", convert);
  amount.addEventListener("keydown", (event) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    convert();
    remember();
  });
  copyButton.addEventListener("click", copy);
  clearHistory.addEventListener("click", () => {
    history.replaceChildren();
    updateHistoryState();
    amount.focus();
  });

  const checkAmountBox = byId("check-amount");
  const checkText = byId("check-text");
  const checkResult = byId("check-result");
  function check() {
    const figures = checkAmountBox.value;
    const words = checkText.value;
    if (figures.trim() === "" || words.trim() === "") {
      showVerdict(checkResult, "", figures.trim() === "" && words.trim() === "" ? [] : ["请填写小写金额和大写金额。"]);
      return;
    }
    let answer;
    try {
      answer = daxie.checkAmount(figures, words);
    } catch (error) {
      if (!(error instanceof daxie.DaxieError)) throw error;
      showVerdict(checkResult, "bad", ["小写金额有误：" + explainError(error, true)]);
      return;
    }
    const verdict = kVerdictWords[answer.verdict];
    const written = `¥${answer.amount} 应写作：${answer.expected}`;
    if (answer.verdict === "match") {
      const tone = answer.warnings.length ? "warn" : "good";
      const head = answer.warnings.length ? "金额一致，但书写不规范：" : `一致：大写读作 ${answer.reads.amount}。`;
      showVerdict(checkResult, tone, answer.warnings.length ? [head, written] : [head], answer.warnings);
    } else if (answer.verdict === "mismatch") {
      showVerdict(checkResult, "bad", [`${verdict}：大写读作 ${answer.reads.amount}，小写是 ${answer.amount}。`, written],
        answer.warnings);
    } else if (answer.verdict === "unreadable") {
      showVerdict(checkResult, "bad", [`${verdict}：${explainError(answer.error)}`, written]);
    } else {
      showVerdict(checkResult, "warn", [`${verdict}。`, written], answer.warnings);
    }
  }
  checkAmountBox.addEventListener("input", check);
  checkText.addEventListener("input", check);

  const readText = byId("read-text");
  const readResult = byId("read-result");
  function readBack() {
    const words = readText.value;
    if (words.trim() === "") {
      showVerdict(readResult, "", []);
      return;
    }
    try {
      const reading = daxie.readChineseAmount(words);
      showVerdict(readResult, reading.warnings.length ? "warn" : "good",
        [`¥${reading.amount}` + (reading.warnings.length ? "（书写不规范）" : "")], reading.warnings);
    } catch (error) {
      if (!(error instanceof daxie.DaxieError)) throw error;
      showVerdict(readResult, "bad", [explainError(error)]);
    }
  }
  readText.addEventListener("input", readBack);

  // Whatever was typed before the module was ready.
  updateHistoryState();
  convert();
  check();
  readBack();
  document.documentElement.dataset.ready = "true";
}

const started = createDaxieCore();
// The factory gives the promise of the module, or in some emscriptens the module with its ready promise.
(started.ready || started).then((core) => startPage(makeDaxie(core)), (error) => {
  byId("result").textContent = "无法启动转换程序：" + error;
});
