/*
 * Binds ConverterState to the Qt main window: controlOf maps each text field to a line edit, a
 * label or the plain-text history box, and the window's text converter turns QString into code
 * page 936 and back. Once the window is gone, read returns empty and write does nothing. The
 * history keeps a code page 936 copy keyed to the document's revision, so repeated reads skip the
 * conversion, and a write that only adds an entry on top inserts just that part.
 */
#include "desktop/qt/control_state_qt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "converter/field_controls.h"
#include "converter/history_growth.h"
#include "desktop/qt/main_window.h"

namespace daxie::qt {
namespace {

// The box shows CR LF as one line break, as the Windows box does; Qt's
// document keeps a line break as U+2029 between blocks.
QString withCrLf(QString text) { return text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n")); }

// Turns CR LF back into the single line break that Qt's editors take, the reverse of withCrLf; a
// lone CR or LF is left as it is.
QString withoutCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

GbkText QtControlState::read(TextField field) const {
    if (!windowOpen()) return {};
    const Control control = controlOf(field);
    switch (field) {
        case TextField::inputText:
        case TextField::resultText:
            return window_.text().toGbk(window_.widget<QLineEdit>(control)->text());
        case TextField::historyText:
            return readHistory();
        case TextField::hintText:
        case TextField::digitCountText:
            return window_.text().toGbk(window_.widget<QLabel>(control)->text());
    }
    return {};
}

void QtControlState::write(TextField field, std::string_view text) {
    if (!windowOpen()) return;
    const Control control = controlOf(field);
    switch (field) {
        case TextField::inputText:
        case TextField::resultText: {
            auto* box = window_.widget<QLineEdit>(control);
            box->setText(window_.text().toQString(text));
            if (field == TextField::inputText) ++inputRevision_;  // even when Qt sees no change
            return;
        }
        case TextField::historyText:
            writeHistory(text);
            return;
        case TextField::hintText:
        case TextField::digitCountText: {
            // The digit walk empties the count before every character: an
            // equal caption is left alone.
            auto* label = window_.widget<QLabel>(control);
            const QString caption = window_.text().toQString(text);
            if (label->text() == caption) return;
            label->setText(caption);
            label->setAccessibleDescription(caption);  // what a screen reader reads
            return;
        }
    }
}

GbkText QtControlState::readHistory() const {
    const auto* box = window_.widget<QPlainTextEdit>(Control::编辑框2);
    const int revision = box->document()->revision();
    // For example, two reads with no change between them see the same revision and share one
    // conversion; any edit or writeHistory moves the revision.
    if (revision != historyCopyRevision_) {
        historyCopy_ = window_.text().toGbk(withCrLf(box->document()->toRawText()));
        historyCopyRevision_ = revision;
    }
    return historyCopy_;
}

void QtControlState::writeHistory(std::string_view text) {
    auto* box = window_.widget<QPlainTextEdit>(Control::编辑框2);
    const GbkText current = readHistory();
    // For example, current "B" and text "A\r\nB" give the head "A\r\n", which is inserted at the
    // start; an empty box, or a text that does not end with current, is set whole.
    if (const auto head = partAddedOnTop(text, std::string_view(current))) {
        QTextCursor cursor(box->document());
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(withoutCrLf(window_.text().toQString(*head)));
    } else {
        box->setPlainText(withoutCrLf(window_.text().toQString(text)));
    }
    // The caret and the view at the top, where the newest entry is.
    QTextCursor top(box->document());
    top.movePosition(QTextCursor::Start);
    box->setTextCursor(top);
    box->verticalScrollBar()->setValue(0);
    // The copy is taken from the text written rather than read back, and it is stamped with the
    // revision after the edit, so the next read reuses it.
    historyCopy_ = GbkText(text);
    historyCopyRevision_ = box->document()->revision();
}

bool QtControlState::topmostChecked() const {
    // A closed window reads as unchecked, and its widgets are not touched.
    return windowOpen() && window_.widget<QCheckBox>(Control::选择框1)->isChecked();
}

bool QtControlState::historyChecked() const {
    return windowOpen() && window_.widget<QCheckBox>(Control::选择框2)->isChecked();
}

bool QtControlState::windowOpen() const { return window_.open(); }

}  // namespace daxie::qt
