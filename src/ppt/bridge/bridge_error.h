#pragma once
// What goes wrong in the LibreOffice bridge. The bridge reports the cause only; the object
// model member that called it turns that into an AutomationError naming itself
// (ppt/om/bridge_error_conversion.h).

#include <QString>
#include <stdexcept>


namespace ppt::bridge {

class BridgeError : public std::runtime_error {
public:
    enum class Kind {
        Unavailable,  // soffice or a Python with the UNO bridge is not installed
        Start,        // LibreOffice did not come up
        Timeout,      // LibreOffice stopped answering and was ended
        Crashed,      // LibreOffice went away during the work
        Document,     // LibreOffice could not read or write this document
        Output,       // writing the result files failed
        ReadOnly,     // the file to replace may not be written
    };

    BridgeError(Kind kind, const QString& cause)
        : std::runtime_error(cause.toStdString()), kind_(kind), cause_(cause) {}

    Kind kind() const { return kind_; }
    const QString& cause() const { return cause_; }

private:
    Kind kind_;
    QString cause_;
};

} // namespace ppt::bridge
