#include "converter/memory_state.h"

namespace daxie {

GbkText MemoryState::read(TextField field) const { return texts_[index(field)]; }

void MemoryState::write(TextField field, std::string_view text) {
    // Controls hold C strings: whatever follows a NUL is not kept.
    texts_[index(field)] = GbkText(text.substr(0, text.find('\0')));
    if (field == TextField::inputText) ++inputRevision_;
}

void MemoryState::closeWindow() {
    open_ = false;
    for (auto& text : texts_) text.clear();
    ++inputRevision_;
}

}  // namespace daxie
