/*
 * Runs one list editor inside the common form plug-in frame. It builds the form with the factory
 * and shows it modally when its start-up succeeds.
 */
#include "ListEditorPlugin.h"

#include "ListEditorForm.h"

namespace cave::lists {

int32_t runListEditor(QWidget* appWindow, QWidget* ownerWindow, char* block, const ListEditorFactory& make)
{
    return plugin::runFormPlugin(appWindow, ownerWindow, block,
                                 [&make](const plugin::FormPluginCall& call) -> std::optional<QString> {
                                     const std::unique_ptr<ListEditorForm> form = make(call.ownerWindow);
                                     form->OwnerHandle = call.ownerWindow;
                                     // A failed start-up skips the window; the form is destroyed
                                     // either way when the call returns.
                                     if (form->FormCreate())
                                         form->exec();
                                     // The answer is "0" whether the form was shown or not.
                                     return QStringLiteral("0");
                                 });
}

} // namespace cave::lists
