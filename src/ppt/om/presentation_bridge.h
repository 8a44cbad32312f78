#pragma once
// What the object model asks of LibreOffice: opening a legacy .ppt as a .pptx working copy,
// writing it back, and the SaveAs formats the engine does not write itself. Every failure is
// an AutomationError naming the member.
//
// A legacy presentation lives as a .pptx in a temporary folder of its document (removed on
// Close); PresentationDocument::legacyFile() names the .ppt it belongs to. A native
// presentation with unsaved changes that is exported gets a snapshot in such a folder too, and
// the package then reads from the snapshot until Save writes it to the presentation's file.

#include <QString>
#include <memory>

#include "ppt/opc/package.h"

class QTemporaryDir;

namespace ppt::detail {
class PresentationDocument;
struct ApplicationState;
} // namespace ppt::detail

namespace ppt::bridge {

class LibreOffice;

// The application's LibreOffice, made when first asked for; without an application, one for
// this call alone.
std::shared_ptr<LibreOffice> officeOf(const std::shared_ptr<detail::ApplicationState>& application);

struct LegacyOpen {
    std::unique_ptr<opc::Package> package;  // the working copy
    std::shared_ptr<QTemporaryDir> workDir;
};
// Presentations.Open of a .ppt (or another file LibreOffice reads as a presentation).
LegacyOpen openLegacy(const std::shared_ptr<detail::ApplicationState>& application, const QString& fullName);

// Presentation.Save for a legacy or snapshot-bound presentation; false when the package is the
// presentation's own .pptx and the caller saves it natively.
bool saveWorkingCopy(detail::PresentationDocument& document);

// A .pptx holding the presentation as it is now, for LibreOffice to read: its own file, its
// working copy, or a snapshot of its unsaved changes.
QString currentState(detail::PresentationDocument& document, const char* member);

// The SaveAs formats written through LibreOffice: 1 (.ppt), 12, 16, 17, 19, 20.
bool isBridgeFormat(int fileFormat);
// Presentation.SaveAs in one of those formats. After format 1 the presentation belongs to the
// .ppt; the exports (pictures, web page, web archive) leave its file name unchanged.
void saveAs(detail::PresentationDocument& document, const QString& fullName, int fileFormat);

} // namespace ppt::bridge
