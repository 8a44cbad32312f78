#pragma once
// What a run or panel test needs around the code under test, in one object: a temporary
// folder, a panel host, the platform doubles (message boxes, text editor, folder browser,
// file dialog) installed as the services, logging switched on into a log file of the
// folder, and a counting application factory. Module values changed here are restored when
// the fixture goes. Use one per test:
//
//   testsupport::RunFixture f;
//   const QString doc = f.copyOfCorpus("no-core-props.pptx");
//   f.host.entries = {doc};
//   ops::BatchRun(f.host, ops::text::textReplacementRun(pairs, options)).execute();
//   QCOMPARE(f.prompts(), std::vector<QString>{u"内容替换完成！"_qs});
//   QCOMPARE(f.logLines().size(), 0);
//   auto opened = f.reopen(doc); // read back with an application of its own
//   QCOMPARE(opened.presentation.Slides().Count(), 3);

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "ppt/om/application.h"
#include "ppt/om/presentation.h"
#include "support/fake_applications.h"
#include "support/fake_common_dialog.h"
#include "support/fake_folder_browser.h"
#include "support/fake_message_box.h"
#include "support/fake_panel_host.h"
#include "support/fake_text_editor.h"
#include "support/temp_dir.h"

namespace platform {
class ScopedServices;
}

namespace testsupport {

// A presentation opened for reading, closed (unsaved) with the object.
struct ReopenedPresentation {
    std::shared_ptr<ppt::Application> application;
    ppt::Presentation presentation;
    ReopenedPresentation() = default;
    ReopenedPresentation(ReopenedPresentation&&) = default;
    ReopenedPresentation& operator=(ReopenedPresentation&&) = default;
    ~ReopenedPresentation();
};

class RunFixture {
public:
    RunFixture();
    ~RunFixture();
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    FakePanelHost host;
    FakeMessageBox& box() const { return *box_; }
    FakeTextEditor& editor() const { return *editor_; }
    FakeFolderBrowser& browser() const { return *browser_; }
    FakeFileDialog& files() const { return *files_; }
    FakeApplications& applications() { return applications_; }

    // The temporary folder; removed with the fixture.
    QString folder() const { return dir_.path(); }
    const TempDir& dir() const { return dir_; }

    // The error log the run writes to (Module1::LogFilePath).
    QString logPath() const;
    // Its lines, without line ends; none when it does not exist.
    QStringList logLines() const;
    // The three fields of a log line after its time stamp: operation, "处理<entry>报错：", error.
    static QStringList logFields(const QString& line);
    // The error field of every line.
    QStringList loggedErrors() const;

    // The prompts of every message box shown so far, in order.
    std::vector<QString> prompts() const { return box_->prompts(); }

    // A writable copy of the corpus file `corpusName` (relative to the corpus folder) at
    // `name` in the fixture's folder (sub-folders made as needed); `name` defaults to the
    // file's own name. Empty when the corpus file is missing.
    QString copyOfCorpus(const QString& corpusName, const QString& name = QString()) const;
    // The same for any file.
    QString copyOf(const QString& path, const QString& name) const;
    // A file of these bytes at `name` in the folder.
    QString writeFile(const QString& name, const QByteArray& bytes) const;

    // Opens `path` read-only with an application of its own (not the fake factory's), so
    // that reading back never counts as a creation of the run.
    static ReopenedPresentation reopen(const QString& path);

private:
    TempDir dir_;
    std::shared_ptr<FakeMessageBox> box_;
    std::shared_ptr<FakeTextEditor> editor_;
    std::shared_ptr<FakeFolderBrowser> browser_;
    std::shared_ptr<FakeFileDialog> files_;
    std::unique_ptr<platform::ScopedServices> services_;
    FakeApplications applications_;
    bool savedIsRecordError_;
    QString savedLogFilePath_;
};

} // namespace testsupport
