#pragma once
// The platform services the program uses, reachable from everywhere through services().
// The program installs the Qt/Linux implementations at start; tests install doubles
// (tests/support) for the duration of a test with ScopedServices.

#include <memory>

#include "platform/common_dialog.h"
#include "platform/folder_browser.h"
#include "platform/help_viewer.h"
#include "platform/message_box.h"
#include "platform/printers.h"
#include "platform/recent_documents.h"
#include "platform/settings_store.h"
#include "platform/text_editor.h"
#include "platform/url_opener.h"

namespace platform {

struct Services {
    std::shared_ptr<MessageBox> messageBox;
    std::shared_ptr<SettingsStore> settings;
    // Makes the choice of every CommonDialog.
    std::shared_ptr<FileDialogBackend> fileDialog;
    std::shared_ptr<FolderBrowser> folderBrowser;
    std::shared_ptr<HelpViewer> helpViewer;
    // Opens the error log for reading.
    std::shared_ptr<TextEditor> textEditor;
    // The desktop's recently-used list.
    std::shared_ptr<RecentDocuments> recentDocuments;
    // Opens web addresses and mail links.
    std::shared_ptr<UrlOpener> urlOpener;
    // The installed printers (their number).
    std::shared_ptr<Printers> printers;
};

// The services in force. Before anything is installed these are the Qt/Linux ones.
Services& services();

// Installs `replacement` and restores the previous services when it goes out of scope.
class ScopedServices {
public:
    explicit ScopedServices(Services replacement);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services saved_;
};

} // namespace platform
