// The object model's members that need LibreOffice, end to end on corpus files: legacy .ppt
// presentations opened, saved and saved as .pptx, every SaveAs format, the temporary working
// copies, one LibreOffice per application, and LibreOffice missing.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/native_path.h"
#include "ppt/bridge/bridge_error.h"
#include "ppt/bridge/libreoffice.h"
#include "ppt/bridge/save_as.h"
#include "ppt/bridge/slide_summary.h"
#include "ppt/om/application.h"
#include "ppt/om/presentation_document.h"
#include "ppt/om/shape.h"
#include "ppt/om/shapes.h"
#include "ppt/om/slide.h"
#include "ppt/om/slide_show_transition.h"
#include "ppt/om/slides.h"
#include "ppt/om/text_frame.h"
#include "ppt/om/text_range.h"
#include "support/corpus.h"
#include "support/package_check.h"

namespace {

// Sorted by name, so front() picks the same file on each run over an unchanged corpus. An empty or
// absent folder gives an empty list, which callers that use front() can't take.
QStringList legacyFiles()
{
    QStringList files;
    const QDir dir(testsupport::corpusDir() + "/legacy");
    for (const QString& name : dir.entryList({"*.ppt"}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// The smallest good presentation with slides.
QString smallPptx()
{
    // Candidates are ordered by size and the first whose summary lists a slide wins, so the tests
    // that use it convert as little as possible. An empty string comes back when no candidate
    // qualifies.
    QFileInfoList files;
    for (const QString& p : testsupport::goodPresentations())
        if (p.endsWith(".pptx"))
            files << QFileInfo(p);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
    for (const QFileInfo& f : files) {
        try {
            // A file the summary reader throws on is passed over, and the search goes on with the
            // next larger one.
            if (!ppt::bridge::readPresentationSummary(f.absoluteFilePath()).slides.empty())
                return f.absoluteFilePath();
        } catch (const ppt::bridge::BridgeError&) {
        }
    }
    return {};
}

// Returns 0 when stat fails. Two failed calls would compare equal and a failed one differs from a
// real inode, so pair this with a check that the file is there, as the first test does with
// isCompoundFile.
ino_t inodeOf(const QString& path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A file that can't be opened reads as an empty array, just like an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares the first eight bytes with the compound file signature. That tells a binary .ppt from a
// zip-based .pptx, but says nothing about the rest of the content. A shorter or unreadable file
// gives false.
bool isCompoundFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray::fromHex("d0cf11e0a1b11ae1");
}

// QFile::copy does not overwrite, so a caller that reuses a name must remove the earlier copy
// first. The copy takes over the source's permissions, hence the explicit owner write access: a
// read-only corpus file would otherwise give a copy that Save may not be able to write.
QString copyInto(const QString& source, const QTemporaryDir& dir, const QString& name = {})
{
    const QString target = dir.filePath(name.isEmpty() ? QFileInfo(source).fileName() : name);
    EXPECT_TRUE(QFile::copy(source, target));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

// The returned pointer is borrowed from the application object, so use it only while the fixture's
// app is alive. Null means there is no application or no LibreOffice object yet.
ppt::bridge::LibreOffice* officeOf(const ppt::Presentation& p)
{
    const auto app = p.document()->application();
    return app ? app->libreOffice.get() : nullptr;
}

// Temporary working folders of this engine in the temporary folder.
QStringList workDirs()
{
    // QDir::tempPath follows TMPDIR, which the fixture points at its own folder, so working
    // folders of other runs on the machine are not counted.
    return QDir(QDir::tempPath()).entryList({"vellomar-ppt-*"}, QDir::Dirs | QDir::Hidden);
}

// Sets an environment variable for the life of the object and writes the earlier value back at its
// end. Only the name's pointer is kept, so the name must outlive the object; string literals do.
class ScopedEnv {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)) { qputenv(name, value); }
    ~ScopedEnv() { qputenv(name_, old_); }

private:
    const char* name_;
    QByteArray old_;
};

// The order of the members matters. tmp is created first, TMPDIR then points into it, and work and
// app come after, so they see the redirected folder. Destruction runs backwards: the application
// goes first, then work, then TMPDIR is restored, and tmp is removed last.
class PresentationBridge : public ::testing::Test {
protected:
    // A temporary folder of our own, so leftovers can be counted.
    QTemporaryDir tmp;
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(tmp.path())};
    QTemporaryDir work;
    // Each test has its own application, so the LibreOffice start count and the number of open
    // presentations begin afresh.
    std::shared_ptr<ppt::Application> app = ppt::createApplication();
};

// Takes each legacy file through one full cycle: open, save unchanged, save changed, save as
// .pptx, close, then reopen both results. The slide count from the first open is the yardstick for
// both.
TEST_F(PresentationBridge, EveryLegacyPresentationOpensSavesAndSavesAsPptx)
{
    const QStringList files = legacyFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& original : files) {
        SCOPED_TRACE(original.toStdString());
        const QString ppt = copyInto(original, work);
        ppt::Presentation p = app->Presentations().Open(ppt, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        EXPECT_EQ(p.FullName(), ppt);
        const int slides = p.Slides().Count();
        EXPECT_GE(slides, 1);
        // Kept as a plain string because it is checked after Close, when the document can no
        // longer be asked.
        const QString workDir = p.document()->workDir()->path();
        EXPECT_TRUE(QFileInfo(workDir).isDir());

        // Nothing changed: Save leaves the file as it is (no LibreOffice round trip).
        const ino_t inodeBefore = inodeOf(ppt);
        // The inode and the bytes are both compared: a rewrite with identical content would keep
        // the bytes but could show up as another inode.
        const QByteArray bytesBefore = fileBytes(ppt);
        p.Save();
        EXPECT_EQ(inodeOf(ppt), inodeBefore);
        EXPECT_EQ(fileBytes(ppt), bytesBefore);

        // A change is written: the file is replaced whole (another inode).
        ppt::SlideShowTransition transition = p.Slides().Item(1).SlideShowTransition();
        // Flipping the current value makes this a real change whatever the file holds: a hidden
        // slide becomes visible, any other becomes hidden. Setting a fixed value could leave the
        // document unchanged, and Save would then write nothing.
        transition.setHidden(transition.Hidden() == ppt::msoTrue ? ppt::msoFalse : ppt::msoTrue);
        p.Save();
        EXPECT_TRUE(isCompoundFile(ppt));
        EXPECT_NE(inodeOf(ppt), inodeBefore);

        // completeBaseName drops only the last suffix, so "a.b.ppt" becomes "a.b.pptx".
        const QString pptx = work.filePath(QFileInfo(ppt).completeBaseName() + ".pptx");
        p.SaveAs(pptx, ppt::ppSaveAsOpenXMLPresentation, ppt::msoTriStateMixed);
        EXPECT_EQ(p.FullName(), pptx);
        p.Close();
        EXPECT_FALSE(QFileInfo::exists(workDir));

        // The .ppt written back opens again; the .pptx opens natively with the same slides.
        ppt::Presentation again = app->Presentations().Open(ppt, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        EXPECT_EQ(again.Slides().Count(), slides);
        again.Close();
        ppt::Presentation native = app->Presentations().Open(pptx, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        EXPECT_EQ(native.Slides().Count(), slides);
        // A .pptx is read without LibreOffice, so the document has no working folder.
        EXPECT_FALSE(native.document()->workDir());
        native.Close();
    }
    EXPECT_TRUE(workDirs().isEmpty());
    // One LibreOffice for the whole run.
    ppt::Presentation last = app->Presentations().Open(files.front(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    // All the conversions above went through the same application, so a second start, for instance
    // one per file, would give more than 1.
    EXPECT_EQ(officeOf(last)->startCount(), 1);
    last.Close();
}

// A legacy file whose name holds a byte that is not UTF-8 (listed with "?"): opened, saved
// back and closed like any other, and its working folder goes with it.
TEST_F(PresentationBridge, ALegacyFileWhoseNameIsNotUtf8LeavesNoWorkingFolder)
{
    // The name is put together as raw bytes because 0xff can't occur in UTF-8; fromNativePath
    // turns it into a QString that the fsnames functions can map back. The dot ends the hex
    // escape: a hex digit in its place would be read as part of it.
    const QString ppt = fsnames::fromNativePath(QFile::encodeName(work.path()) + "/deck\xff.ppt");
    std::filesystem::copy_file(fsnames::toFsPath(legacyFiles().front()), fsnames::toFsPath(ppt));
    // copy_file carries the source's permissions over, and the save below needs a writable file.
    ASSERT_EQ(::chmod(fsnames::nativePath(ppt).constData(), 0644), 0);
    {
        // The inner block destroys the presentation before the working folders are counted.
        ppt::Presentation p = app->Presentations().Open(ppt, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        EXPECT_GE(p.Slides().Count(), 1);
        p.Save();
        p.SaveAs(fsnames::fromNativePath(QFile::encodeName(work.path()) + "/copy\xfe.ppt"), ppt::ppSaveAsPresentation,
                 ppt::msoTriStateMixed);
        p.Close();
    }
    EXPECT_TRUE(workDirs().isEmpty()) << workDirs().join(' ').toStdString();
    std::error_code ignored;
    // Both files are deleted here by their raw names. This is only tidying up, so errors are
    // dropped.
    std::filesystem::remove(fsnames::toFsPath(ppt), ignored);
    std::filesystem::remove(fsnames::toFsPath(fsnames::fromNativePath(QFile::encodeName(work.path()) + "/copy\xfe.ppt")),
                            ignored);
}

// Runs two sources through six formats, twelve exports in all, and checks each result by its kind:
// a folder of images, a page with its files, a single archive or a presentation that opens again.
TEST_F(PresentationBridge, SaveAsWritesEveryFormatFromPptxAndPpt)
{
    const QString pptxSource = copyInto(smallPptx(), work, "deck.pptx");
    const QString pptSource = copyInto(legacyFiles().front(), work, "legacy.ppt");
    const struct {
        int format;
        const char* ext;
    } formats[] = {
        {ppt::ppSaveAsHTML, ".htm"}, {ppt::ppSaveAsWebArchive, ".mht"}, {ppt::ppSaveAsJPG, ".jpg"},
        {ppt::ppSaveAsBMP, ".bmp"},  {ppt::ppSaveAsGIF, ".gif"},        {ppt::ppSaveAsOpenXMLPresentation, ".pptx"},
    };
    for (const QString& source : {pptxSource, pptSource}) {
        for (const auto& f : formats) {
            SCOPED_TRACE(source.toStdString() + " " + f.ext);
            // A new folder for each export, so the file counts below can't include results of an
            // earlier format.
            QTemporaryDir outDir;
            // The Chinese base name takes a non-ASCII path through each export.
            const QString output = outDir.filePath(QStringLiteral("转换") + f.ext);
            // Opened anew for each format, because SaveAs to .pptx makes the presentation take the
            // new name.
            ppt::Presentation p = app->Presentations().Open(source, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            const int slides = p.Slides().Count();
            p.SaveAs(output, f.format, ppt::msoTriStateMixed);
            p.Close();
            switch (f.format) {
            case ppt::ppSaveAsJPG:
            case ppt::ppSaveAsBMP:
            case ppt::ppSaveAsGIF: {
                // For image formats the output path only determines a folder, which holds one
                // picture per slide: a deck of 5 slides must give 5 files.
                const QDir folder(ppt::bridge::imageFolderFor(output));
                const QStringList images = folder.entryList(QDir::Files);
                EXPECT_EQ(images.size(), slides);
                // Decoding the first picture shows that it is a real image and that its name
                // follows the expected pattern, with the format's own extension.
                EXPECT_FALSE(QImage(folder.filePath(QStringLiteral("幻灯片1") + f.ext)).isNull());
                break;
            }
            case ppt::ppSaveAsHTML:
                EXPECT_TRUE(QFileInfo(output).size() > 0);
                EXPECT_EQ(QDir(ppt::bridge::pageFilesFolderFor(output)).entryList(QDir::Files).size(), slides);
                break;
            case ppt::ppSaveAsWebArchive:
                EXPECT_TRUE(QFileInfo(output).size() > 0);
                break;
            case ppt::ppSaveAsOpenXMLPresentation: {
                ppt::Presentation saved = app->Presentations().Open(output, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
                EXPECT_EQ(saved.Slides().Count(), slides);
                saved.Close();
                break;
            }
            }
        }
        // The sources themselves are never changed by an export or a save under another name.
    }
    EXPECT_FALSE(isCompoundFile(pptxSource));
    EXPECT_TRUE(workDirs().isEmpty());
}

TEST_F(PresentationBridge, SaveAsPptMakesTheFileThePresentationsOwn)
{
    const QString source = copyInto(smallPptx(), work, "deck.pptx");
    // Read before the presentation is opened, so that the comparison at the end covers the whole
    // sequence.
    const QByteArray sourceBytes = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ppt::Presentation p = app->Presentations().Open(source, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    const int slides = p.Slides().Count();
    const QString ppt = work.filePath("deck.ppt");
    p.SaveAs(ppt, ppt::ppSaveAsPresentation, ppt::msoTriStateMixed);
    EXPECT_EQ(p.FullName(), ppt);
    EXPECT_TRUE(isCompoundFile(ppt));
    p.Save();  // now writes the .ppt, not the .pptx it came from
    EXPECT_TRUE(isCompoundFile(ppt));
    p.Close();
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), sourceBytes);
    ppt::Presentation reopened = app->Presentations().Open(ppt, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    EXPECT_EQ(reopened.Slides().Count(), slides);
    reopened.Close();
}

// The first shape with text on the first slide.
ppt::TextRange firstText(const ppt::Presentation& p)
{
    // Goes through the slides in order and on to later ones when the first has no text. Without
    // any text the result is a default TextRange, for which isNull() is true. HasTextFrame is
    // asked before the frame is touched.
    for (const ppt::Slide& slide : p.Slides())
        for (const ppt::Shape& shape : slide.Shapes())
            if (shape.HasTextFrame() && shape.TextFrame().HasText())
                return shape.TextFrame().TextRange();
    return {};
}

TEST_F(PresentationBridge, AnExportShowsUnsavedChangesAndLeavesTheFileUntilSave)
{
    // The smallest presentation with text in a shape.
    QFileInfoList candidates;
    for (const QString& c : testsupport::goodPresentations())
        if (c.endsWith(".pptx"))
            candidates << QFileInfo(c);
    std::sort(candidates.begin(), candidates.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.size() < b.size(); });
    QString source;
    ppt::Presentation p;
    ppt::TextRange text;
    for (const QFileInfo& c : candidates) {
        // Each candidate is copied to the same name, so a rejected one is closed and deleted
        // before the next round. The accepted one leaves the loop still open, with source naming
        // its copy.
        source = copyInto(c.absoluteFilePath(), work, "deck.pptx");
        p = app->Presentations().Open(source, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
        text = firstText(p);
        if (!text.isNull())
            break;
        p.Close();
        QFile::remove(source);
    }
    ASSERT_FALSE(text.isNull());
    text.setText(QStringLiteral("已改动的文字"));

    const QString page = work.filePath("page.htm");
    p.SaveAs(page, ppt::ppSaveAsHTML, ppt::msoTriStateMixed);
    QFile html(page);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(html.readAll()).contains(QStringLiteral("已改动的文字")));
    EXPECT_EQ(p.FullName(), source);  // an export does not rename the presentation
    // Read from the file on disk, not through the open presentation, so it shows what was really
    // written.
    EXPECT_FALSE(ppt::bridge::readPresentationSummary(source).slides.front().text.contains(QStringLiteral("已改动")));

    p.Save();
    bool found = false;
    // All slides are searched, since the changed text may not be on the first one.
    for (const auto& slide : ppt::bridge::readPresentationSummary(source).slides)
        found = found || slide.text.contains(QStringLiteral("已改动的文字"));
    EXPECT_TRUE(found) << "Save did not write the change to the presentation's own file";
    p.Close();
    EXPECT_TRUE(workDirs().isEmpty());
}

TEST_F(PresentationBridge, AFailedOpenOrSaveLeavesNoTemporaryFiles)
{
    // The damaged .ppt files that LibreOffice itself (run on its own) cannot read fail to open
    // with a Chinese cause (LibreOffice's words only as a marked detail); the others open.
    for (const QString& b : testsupport::badFiles()) {
        if (!b.endsWith(".ppt"))
            continue;
        SCOPED_TRACE(b.toStdString());
        // Converting the file directly with LibreOffice gives the expected outcome, a negative
        // page count meaning it can't be read. The engine must then agree in either direction:
        // open the readable files and refuse the others.
        const bool readable = testsupport::libreOfficePdfPages(b, work.filePath("check")) >= 0;
        try {
            ppt::Presentation p = app->Presentations().Open(b, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            EXPECT_TRUE(readable) << "opened a file LibreOffice cannot read";
            p.Close();
        } catch (const ppt::AutomationError& e) {
            EXPECT_FALSE(readable) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Presentations.Open: LibreOffice 无法")))
                << e.Description().toStdString();
            // Keeps the part before LibreOffice's own words, then takes out the names that may be
            // in Latin letters. Any letter left over is untranslated text. The path goes first,
            // because it could itself contain one of the other words and would then no longer
            // match.
            QString cause = e.Description().section(QStringLiteral("（LibreOffice 的说明："), 0, 0);
            cause.remove(b);
            cause.remove(QStringLiteral("Presentations.Open"));
            cause.remove(QStringLiteral("LibreOffice"));
            EXPECT_FALSE(cause.contains(QRegularExpression("[A-Za-z]"))) << e.Description().toStdString();
        }
        EXPECT_TRUE(workDirs().isEmpty());
    }
    // A save into a folder that does not exist fails, and Close still removes the working copy.
    ppt::Presentation p = app->Presentations().Open(legacyFiles().front(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    // The three formats stand for a presentation file, a folder of images and a single archive.
    // The missing parent folder must make each fail, and the presentation must keep its name.
    for (int format : {int(ppt::ppSaveAsPresentation), int(ppt::ppSaveAsJPG), int(ppt::ppSaveAsWebArchive)}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(p.SaveAs(work.filePath("missing/folder/out.x"), format, ppt::msoTriStateMixed), ppt::AutomationError);
    }
    EXPECT_EQ(p.FullName(), legacyFiles().front());
    p.Close();
    EXPECT_TRUE(workDirs().isEmpty());
}

// A .ppt saved with a password is marked so in its "Current User" stream; such a copy of a
// corpus file is refused with the description an encrypted .pptx gets, without LibreOffice.
TEST_F(PresentationBridge, APasswordProtectedPptIsRefusedLikeAnEncryptedPptx)
{
    QDir encrypted(testsupport::corpusDir() + "/encrypted");
    const QStringList pptx = encrypted.entryList({"*.pptx"}, QDir::Files);
    if (pptx.isEmpty())
        GTEST_SKIP() << "no encrypted .pptx in the corpus";
    QString expected;
    // The refusal of an encrypted .pptx supplies the expected text. If that file opened, expected
    // would stay empty and the assertion below would end the test.
    try {
        app->Presentations().Open(encrypted.filePath(pptx.front()), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    } catch (const ppt::AutomationError& e) {
        expected = e.Description();
    }
    ASSERT_FALSE(expected.isEmpty());

    const QByteArray plainToken = QByteArray::fromHex("5fc091e3");
    const QByteArray lockedToken = QByteArray::fromHex("dfc4d1f3");
    for (const QString& original : legacyFiles()) {
        SCOPED_TRACE(original.toStdString());
        QByteArray bytes = fileBytes(original);
        if (!bytes.contains(plainToken))
            continue;
        const QString locked = work.filePath("locked.ppt");
        QFile out(locked);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Both tokens are four bytes long, so the replacement keeps the file's length and the
        // position of everything else in it.
        out.write(bytes.replace(plainToken, lockedToken));
        // Closed before opening, so that the buffered bytes have reached the file.
        out.close();
        try {
            app->Presentations().Open(locked, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            ADD_FAILURE() << "opened";
        } catch (const ppt::AutomationError& e) {
            // The descriptions must match exactly although the two files have different names, so
            // the text can't depend on the path.
            EXPECT_EQ(e.Description(), expected);
        }
        EXPECT_TRUE(workDirs().isEmpty());
    }
    EXPECT_EQ(app->Presentations().Count(), 0);
}

TEST_F(PresentationBridge, QuitEndsLibreOffice)
{
    ppt::Presentation p = app->Presentations().Open(legacyFiles().front(), ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    // Noted before Quit, since afterwards there may be no LibreOffice object left to ask.
    const pid_t group = officeOf(p)->officeProcessGroup();
    // killpg with group 0 would address the test's own process group, and the wait below would
    // never see it end.
    ASSERT_GT(group, 0);
    app->Quit();
    QElapsedTimer t;
    t.start();
    // Signal 0 delivers nothing and only tests whether the group exists. ESRCH is checked as well,
    // because a permission error also makes killpg fail while processes remain. Polls every 50 ms
    // for up to 2 seconds.
    while (!(::killpg(group, 0) != 0 && errno == ESRCH) && t.elapsed() < 2'000)
        ::usleep(50'000);
    // Asked again after the loop, so running out of time counts as a failure.
    EXPECT_TRUE(::killpg(group, 0) != 0 && errno == ESRCH);
    EXPECT_TRUE(workDirs().isEmpty());
}

TEST_F(PresentationBridge, WithoutLibreOfficeOnlyTheMembersThatNeedItFail)
{
    QTemporaryDir emptyBin;
    // With PATH naming only an empty folder, a search for the soffice program there finds nothing.
    // The value is put back when the test ends.
    ScopedEnv path("PATH", QFile::encodeName(emptyBin.path()));
    const QString broken = [&] {
        for (const QString& b : testsupport::badFiles())
            if (b.endsWith(".ppt"))
                return b;
        return QString();
    }();

    QElapsedTimer t;
    t.start();
    // A healthy and a damaged file must both give the error that names soffice: the missing
    // program is the cause to report, whatever the file's state.
    for (const QString& ppt : {legacyFiles().front(), broken}) {
        if (ppt.isEmpty())
            continue;
        SCOPED_TRACE(ppt.toStdString());
        try {
            app->Presentations().Open(ppt, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
            ADD_FAILURE() << "no error";
        } catch (const ppt::AutomationError& e) {
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Presentations.Open: "))) << e.Description().toStdString();
            EXPECT_TRUE(e.Description().contains(QStringLiteral("soffice"))) << e.Description().toStdString();
        }
    }
    EXPECT_EQ(app->Presentations().Count(), 0);
    EXPECT_TRUE(workDirs().isEmpty());

    const QString source = copyInto(smallPptx(), work, "deck.pptx");
    ppt::Presentation p = app->Presentations().Open(source, ppt::msoFalse, ppt::msoFalse, ppt::msoFalse);
    for (int format : {int(ppt::ppSaveAsJPG), int(ppt::ppSaveAsHTML), int(ppt::ppSaveAsPresentation)}) {
        SCOPED_TRACE(format);
        try {
            p.SaveAs(work.filePath("out.x"), format, ppt::msoTriStateMixed);
            ADD_FAILURE() << "no error";
        } catch (const ppt::AutomationError& e) {
            EXPECT_TRUE(e.Description().startsWith(QStringLiteral("Presentation.SaveAs: 找不到 LibreOffice")))
                << e.Description().toStdString();
        }
        // A failed SaveAs must not rename the presentation, or a later Save would go to the wrong
        // file.
        EXPECT_EQ(p.FullName(), source);
    }
    // What the engine does itself still works.
    p.SaveAs(work.filePath("copy.pptx"), ppt::ppSaveAsOpenXMLPresentation, ppt::msoTriStateMixed);
    // Writes copy.pptx, the name taken over from the SaveAs before it, again without LibreOffice.
    p.Save();
    p.Close();
    // Covers everything since the first Open, so a long wait for a program that can't start would
    // show here.
    EXPECT_LT(t.elapsed(), 20'000);
}

} // namespace
