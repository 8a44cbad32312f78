#pragma once
// The state every handle onto one open presentation shares: the package, the file name and
// how it was opened. Closing drops the package but keeps this object, so a handle that
// outlives its presentation finds it closed and throws instead of dangling. Object-model
// classes built on the package (slides, shapes, ...) hold a shared_ptr to it and call
// package(member) before every use.

#include <QString>
#include <memory>
#include <vector>

#include "ppt/om/automation_error.h"
#include "ppt/om/document_protection.h"

namespace ppt::opc {
class Package;
class PackageError;
} // namespace ppt::opc

class QTemporaryDir;
namespace ppt::bridge {
class LibreOffice;
}
namespace ppt::model {
struct CopyCache;
}

namespace ppt::detail {

struct ApplicationState;
struct DocumentEdits;
struct PrintSettings;

class PresentationDocument : public std::enable_shared_from_this<PresentationDocument> {
public:
    PresentationDocument(std::unique_ptr<opc::Package> package, QString fullName, bool readOnly, bool untitled,
                         std::weak_ptr<ApplicationState> application);
    ~PresentationDocument();

    bool isOpen() const { return package_ != nullptr; }
    // The package; throws AutomationError (objectDeleted) naming member when closed.
    opc::Package& package(const char* member) const;

    const QString& fullName() const { return fullName_; }
    void setFullName(QString fullName) { fullName_ = std::move(fullName); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool untitled() const { return untitled_; }
    void setUntitled(bool untitled) { untitled_ = untitled; }

    // Drops the package and leaves the application's list of open presentations.
    void close();

    // LibreOffice bridge (ppt/om/presentation_bridge.h): the .ppt a legacy presentation
    // belongs to while its package is a .pptx working copy (empty for a native one), and the
    // temporary folder of such copies, removed on close.
    const QString& legacyFile() const { return legacyFile_; }
    void setLegacyFile(QString file) { legacyFile_ = std::move(file); }
    std::shared_ptr<QTemporaryDir>& workDir() { return workDir_; }
    // True while the working copy holds changes its .ppt lacks (written into the copy for an
    // export, not yet converted back): Save must still write the .ppt.
    bool legacyBehind() const { return legacyBehind_; }
    void setLegacyBehind(bool behind) { legacyBehind_ = behind; }
    std::shared_ptr<ApplicationState> application() const { return application_.lock(); }

    // What edits of this presentation remember between calls (om/document_edits.h): header
    // and footer values written while their placeholder is absent, the pictures stored.
    DocumentEdits& edits();
    // What copying slides and designs into this presentation remembers while it is open
    // (model/copy_cache.h); made on first use.
    model::CopyCache& copyCache();
    // Passwords and the changed mark, for Save (document_protection.h).
    DocumentProtection& protection() { return protection_; }

    // Print options (ppt/om/print_options.h), made on first use.
    std::shared_ptr<PrintSettings>& printSettings() { return printSettings_; }

private:
    std::unique_ptr<opc::Package> package_;
    QString fullName_;
    bool readOnly_;
    bool untitled_;
    std::weak_ptr<ApplicationState> application_;
    QString legacyFile_;
    bool legacyBehind_ = false;
    std::shared_ptr<QTemporaryDir> workDir_;
    std::shared_ptr<DocumentEdits> edits_;
    std::shared_ptr<PrintSettings> printSettings_;
    std::shared_ptr<model::CopyCache> copyCache_;
    DocumentProtection protection_;
};

struct ApplicationState {
    std::vector<std::shared_ptr<PresentationDocument>> open;  // in the order they were opened
    // Started by the first member that needs LibreOffice, ended by Quit (ppt/bridge).
    std::shared_ptr<bridge::LibreOffice> libreOffice;
};

// The AutomationError for a package failure inside member ("Presentations.Open: " + cause).
AutomationError automationError(const char* member, const opc::PackageError& error);
// The AutomationError for a handle whose presentation was closed.
AutomationError objectGone(const char* member);
// The AutomationError for a handle whose object (slide, shape ...) was deleted.
AutomationError objectDeleted(const char* member);

} // namespace ppt::detail
