// The entry of a list-editor library: the common plug-in frame, the form
// created and shown modally, the answer "_RESULT=0" in every case.
#pragma once

#include "DllCommon.h"

#include <functional>
#include <memory>

namespace cave::lists {

class ListEditorForm;

using ListEditorFactory = std::function<std::unique_ptr<ListEditorForm>(QWidget* parent)>;

int32_t runListEditor(QWidget* appWindow, QWidget* ownerWindow, char* block, const ListEditorFactory& make);

} // namespace cave::lists

// The library's entry point, running the form that `makeForm(parent)` builds.
#define CAVE_LIST_EDITOR_ENTRY(makeForm)                                                                               \
    CAVE_PLUGIN_ENTRY int32_t OpenFormDLL(QWidget* appWindow, QWidget* ownerWindow, char* block)                       \
    {                                                                                                                  \
        return cave::lists::runListEditor(appWindow, ownerWindow, block, makeForm);                                    \
    }
