/*
 * Implements the journaling fakes. Each state call appends one line naming the call and field
 * (written text shown through readable) to the shared journal, then forwards to the in-memory
 * MemoryState. Each desktop call appends its line and answers from the fake's public fields.
 * pumpEvents counts its calls and runs the events scheduled with atPump for that count.
 */
#include "tests/recording_fakes.h"

#include "tests/gbk_test_support.h"

namespace daxie::testing {

const char* fieldName(TextField field) {
    switch (field) {
        case TextField::inputText:
            return "inputText";
        case TextField::resultText:
            return "resultText";
        case TextField::historyText:
            return "historyText";
        case TextField::hintText:
            return "hintText";
        case TextField::digitCountText:
            return "digitCountText";
    }
    // Every named enumerator returns above, so this is reached only for a value outside them.
    return "?";
}

// Only 实收金额 is named; every other control journals as "another control".
const char* controlName(Control control) { return control == Control::实收金额 ? "实收金额" : "another control"; }

GbkText RecordingState::read(TextField field) const {
    journal_.push_back(std::string("read ") + fieldName(field));
    return memory_.read(field);
}

void RecordingState::write(TextField field, std::string_view text) {
    journal_.push_back(std::string("write ") + fieldName(field) + " \"" + readable(text) + "\"");
    memory_.write(field, text);
}

bool RecordingState::topmostChecked() const {
    journal_.push_back("read topmostChecked");
    return memory_.topmostChecked();
}

bool RecordingState::historyChecked() const {
    journal_.push_back("read historyChecked");
    return memory_.historyChecked();
}

void RecordingState::withdrawTopmost() {
    journal_.push_back("withdrawTopmost");
    memory_.withdrawTopmost();
}

bool RecordingDesktop::setClipboardText(std::string_view text) {
    journal_.push_back("setClipboardText \"" + readable(text) + "\"");
    // When clipboardWritable is false, the earlier content stays and false is returned.
    if (clipboardWritable) clipboard = text;
    return clipboardWritable;
}

bool RecordingDesktop::openWebPage(std::string_view address, WebPageRequester requester) {
    journal_.push_back("openWebPage " + std::string(address) +
                       (requester == WebPageRequester::command ? " from a command" : " from a hyperlink"));
    // Always reports success; nothing opens.
    return true;
}

void RecordingDesktop::setTopmost(bool on) { journal_.push_back(on ? "setTopmost on" : "setTopmost off"); }

bool RecordingDesktop::canKeepOnTop() const {
    journal_.push_back("ask canKeepOnTop");
    return keepsOnTop;
}

void RecordingDesktop::setWindowHeight(std::int32_t height) {
    journal_.push_back("setWindowHeight " + std::to_string(height));
}

void RecordingDesktop::focusControl(Control control) {
    journal_.push_back(std::string("focusControl ") + controlName(control));
}

void RecordingDesktop::pumpEvents() {
    journal_.push_back("pumpEvents");
    // The batch is removed before it runs, so an event that calls pumpEvents again gets the next
    // count and cannot rerun this batch. For example, with events at 1 and 2, an event run by pump
    // 1 that pumps again runs pump 2's batch inside it.
    const auto due = events_.extract(++pumps);  // taken out first: an event may pump again
    // An empty node means nothing was scheduled for this count.
    if (due.empty()) return;
    for (const auto& event : due.mapped()) event();
}

}  // namespace daxie::testing
