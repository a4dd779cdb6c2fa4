// The page: the amount box with its uppercase as one types, the half-width
// form and the digit count, copy, the session's history, the check of a
// written amount, the reading of uppercase back, and the cheque's date of
// issue in uppercase with copy and the check of a written date. Every answer
// comes from the daxie layer (makeDaxie, web/js/api.js) over the WebAssembly
// core; this script only shows it, in Chinese.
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

// What each error of a date means: a date in figures the field cannot
// give (a year beyond 9999), or an uppercase date that has no reading.
const kDateErrorExplanations = {
  "not-a-date": "不是可用的日期：出票日期要在公元 1 年至 9999 年之间，并且确有这一天。",
  empty: "没有日期：只有空格。",
  "forbidden-char": "用了不能用的字：出票日期必须用大写，只能用 零壹贰叁肆伍陆柒捌玖拾 和 年月日，不能用阿拉伯数字、一二三、十、〇 或其他文字；用小写填写的出票日期，银行不予受理" + kRuleSource + "。",
  "missing-field": "年、月、日没有写全：要写成“贰零贰陆年零壹月壹拾伍日”这样，年份、月份、日子各带“年”“月”“日”。",
  "bad-order": "年、月、日的顺序不对或重复：按年、月、日的顺序各写一次，“日”后不能再有文字。",
  "bad-numeral": "数字写法不对：年份逐位书写（贰零贰陆），不用“拾”；月和日的十位用“拾”，如“壹拾伍”，不能写“壹伍”“壹零”“贰拾零”。",
  "year-out-of-range": "年份不对：年份在公元 1 年至 9999 年之间，最多四位，没有零年。",
  "month-out-of-range": "没有这个月：月份只有零壹月至壹拾贰月。",
  "day-out-of-range": "没有这一日：日子只有零壹日至叁拾壹日。",
  "no-such-date": "这个月没有这一天：肆、陆、玖、壹拾壹月只有叁拾日，贰月平年贰拾捌日、闰年贰拾玖日。",
};

// What each warning about a date means: the bank takes it, but the drawer
// bears what an alteration costs.
const kDateWarningExplanations = {
  "month-zero-missing": "壹月、贰月、壹拾月前要加“零”（零壹月、零贰月、零壹拾月），否则可能被改成壹拾壹月、壹拾贰月" + kRuleSource + "。",
  "day-zero-missing": "壹至玖日和壹拾日、贰拾日、叁拾日前要加“零”（零伍日、零壹拾日），否则可能被添字改成壹拾伍日、叁拾壹日等" + kRuleSource + "。",
  "leading-shi": "“拾”前要写“壹”（壹拾伍日、壹拾壹月），否则可能在前面添字改成贰拾伍日等" + kRuleSource + "。",
  "zero-extra": "多写了“零”：只有壹、贰、壹拾月和壹至玖日、壹拾日、贰拾日、叁拾日前加一个“零”（叁至玖月前加“零”也可以）。",
  blank: "大写日期中间不应有空格。",
};

const kIncompleteDate = "出票日期不完整，或者这个月没有这一天。";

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

// Where an error or warning points: one character, or a whole year, month
// or day of a date that does not exist.
function placeOf(fault) {
  if (!fault.character) return "";
  const start = fault.index + 1;
  return [...fault.character].length > 1 ? `第 ${start} 个字起“${fault.character}”：` : `第 ${start} 个字“${fault.character}”处：`;
}

function explainError(error, ofFigures) {
  const placed = !ofFigures && !kWholeTextErrors.has(error.kind);
  return (placed ? placeOf(error) : "") + (kErrorExplanations[error.kind] || error.message);
}

function explainDateError(error) {
  const placed = error.kind !== "not-a-date" && error.kind !== "empty";
  return (placed ? placeOf(error) : "") + (kDateErrorExplanations[error.kind] || error.message);
}

function warningItems(list, warnings, explanations) {
  for (const warning of warnings) {
    const item = document.createElement("li");
    item.textContent = placeOf(warning) + (explanations[warning.rule] || warning.rule);
    list.append(item);
  }
}

function paragraph(text) {
  const p = document.createElement("p");
  p.textContent = text;
  return p;
}

// Shows a verdict box: its tone (good, warn, bad, or none), its lines and
// the warnings, explained from the given table (those of amounts unless
// told).
function showVerdict(box, tone, lines, warnings, explanations = kWarningExplanations) {
  box.className = "verdict" + (tone ? " " + tone : "");
  box.replaceChildren(...lines.map(paragraph));
  if (warnings && warnings.length) {
    const list = document.createElement("ul");
    warningItems(list, warnings, explanations);
    box.append(list);
  }
}

// Today by the local calendar, as a date field holds it: YYYY-MM-DD.
// (valueAsDate would take the day in UTC, yesterday or tomorrow in much of
// the world at some hours.)
function localToday() {
  const now = new Date();
  const two = (value) => String(value).padStart(2, "0");
  return `${String(now.getFullYear()).padStart(4, "0")}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

// A status line beside a copy button that says what happened, then clears.
function feedbackIn(line) {
  let timer = 0;
  return (text) => {
    line.textContent = text;
    clearTimeout(timer);
    timer = setTimeout(() => (line.textContent = ""), 3000);
  };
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

  const feedback = feedbackIn(copyFeedback);

  // The clipboard API where the page may use it (file:// and 127.0.0.1 are
  // secure contexts), else the older copy command on a hidden field, after
  // which the focus goes back to the field whose answer was copied.
  async function writeClipboard(text, field) {
    if (navigator.clipboard && window.isSecureContext) {
      try {
        await navigator.clipboard.writeText(text);
        return true;
      } catch (ignored) {
        // Permission refused: try the older way.
      }
    }
    const hidden = document.createElement("textarea");
    hidden.value = text;
    hidden.setAttribute("readonly", "");
    hidden.style.position = "fixed";
    hidden.style.opacity = "0";
    document.body.append(hidden);
    hidden.select();
    let copied = false;
    try {
      copied = document.execCommand("copy");
    } catch (ignored) {
      copied = false;
    }
    hidden.remove();
    field.focus();
    return copied;
  }

  async function copy() {
    if (!current) {
      feedback("没有可复制的大写金额");
      return;
    }
    remember();
    const copied = await writeClipboard(current.words, amount);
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

  const dateField = byId("date");
  const dateWords = byId("date-words");
  const copyDateButton = byId("copy-date");
  const dateFeedback = feedbackIn(byId("copy-date-feedback"));
  const dateText = byId("date-text");
  const dateCheckResult = byId("date-check-result");

  // The uppercase of the date in the field, or null.
  let currentDateWords = null;

  function writeDate() {
    currentDateWords = null;
    dateWords.classList.remove("error");
    // A date field gives "" until its date is whole, and for a day that
    // its month lacks (31 February), which it marks as bad input.
    if (dateField.value === "") {
      const bad = dateField.validity && dateField.validity.badInput;
      dateWords.classList.toggle("error", Boolean(bad));
      dateWords.textContent = bad ? kIncompleteDate : "";
      return;
    }
    try {
      currentDateWords = daxie.toChequeDate(dateField.value);
      dateWords.textContent = currentDateWords;
    } catch (error) {
      if (!(error instanceof daxie.DaxieError)) throw error;
      dateWords.classList.add("error");
      dateWords.textContent = explainDateError(error);
    }
  }

  async function copyDate() {
    if (!currentDateWords) {
      dateFeedback("没有可复制的大写日期");
      return;
    }
    const copied = await writeClipboard(currentDateWords, dateField);
    dateFeedback(copied ? "已复制" : "复制失败：浏览器不允许写入剪贴板");
  }

  function checkDate() {
    const words = dateText.value;
    if (words.trim() === "") {
      showVerdict(dateCheckResult, "", []);
      return;
    }
    if (dateField.value === "") {
      showVerdict(dateCheckResult, "", ["请先填写完整的出票日期。"]);
      return;
    }
    let answer;
    try {
      answer = daxie.checkChequeDate(dateField.value, words);
    } catch (error) {
      if (!(error instanceof daxie.DaxieError)) throw error;
      showVerdict(dateCheckResult, "bad", ["出票日期有误：" + explainDateError(error)]);
      return;
    }
    const written = `${answer.date} 应写作：${answer.expected}`;
    const warnings = answer.warnings;
    if (answer.verdict === "match") {
      const head = warnings.length ? "日期一致，但书写不规范：" : `一致：大写读作 ${answer.reads.date}。`;
      showVerdict(dateCheckResult, warnings.length ? "warn" : "good", warnings.length ? [head, written] : [head],
        warnings, kDateWarningExplanations);
    } else if (answer.verdict === "mismatch") {
      showVerdict(dateCheckResult, "bad", [`不一致：大写读作 ${answer.reads.date}，出票日期是 ${answer.date}。`, written],
        warnings, kDateWarningExplanations);
    } else if (answer.verdict === "unreadable") {
      showVerdict(dateCheckResult, "bad", [`大写无法读出：${explainDateError(answer.error)}`, written]);
    } else {
      showVerdict(dateCheckResult, "warn", ["日期一致，但书写不规范。", written], warnings, kDateWarningExplanations);
    }
  }

  // Browsers differ in which of input and change a date field fires as it
  // changes, and some fire both: the answers change once, so that a screen
  // reader hears them once.
  let shownDate = null;
  function dateChanged() {
    const state = dateField.value + (dateField.validity && dateField.validity.badInput ? " incomplete" : "");
    if (state === shownDate) return;
    shownDate = state;
    writeDate();
    checkDate();
  }
  dateField.addEventListener("input", dateChanged);
  dateField.addEventListener("change", dateChanged);
  copyDateButton.addEventListener("click", copyDate);
  dateText.addEventListener("input", checkDate);

  // Today's date unless one was picked before the module was ready; and
  // whatever was typed meanwhile.
  if (dateField.value === "") dateField.value = localToday();
  updateHistoryState();
  convert();
  check();
  readBack();
  dateChanged();
  document.documentElement.dataset.ready = "true";
}

const started = createDaxieCore();
// The factory gives the promise of the module, or in some emscriptens the module with its ready promise.
(started.ready || started).then((core) => startPage(makeDaxie(core)), (error) => {
  byId("result").textContent = "无法启动转换程序：" + error;
});
