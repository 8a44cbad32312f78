#include "platform/url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void DesktopUrlOpener::OpenUrl(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

} // namespace platform
