#pragma once
// Opening a web address or a mail link with the desktop's handler for it: the browser for
// a web page, the mail program for "mailto:".

#include <QString>

namespace platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Hands `url` to the desktop without waiting; whether it could be opened is not reported.
    virtual void OpenUrl(const QString& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    void OpenUrl(const QString& url) override;
};

} // namespace platform
