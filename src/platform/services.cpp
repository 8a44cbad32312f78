#include "platform/services.h"

#include "platform/qsettings_store.h"
#include "platform/qt_message_box.h"

namespace platform {

Services& services()
{
    static Services current = [] {
        Services s;
        s.messageBox = std::make_shared<QtMessageBox>();
        s.settings = std::make_shared<QSettingsStore>();
        s.fileDialog = std::make_shared<QtFileDialogBackend>();
        s.folderBrowser = std::make_shared<QtFolderBrowser>();
        s.helpViewer = std::make_shared<DesktopHelpViewer>();
        s.textEditor = std::make_shared<DesktopTextEditor>();
        s.recentDocuments = std::make_shared<XbelRecentDocuments>();
        s.urlOpener = std::make_shared<DesktopUrlOpener>();
        s.printers = std::make_shared<CupsPrinters>();
        return s;
    }();
    return current;
}

ScopedServices::ScopedServices(Services replacement) : saved_(services())
{
    services() = std::move(replacement);
}

ScopedServices::~ScopedServices() { services() = std::move(saved_); }

} // namespace platform
