// The conversion panel: its controls, the folder button, and the run with its refusals, its
// overwrite question, its plain copies and what it logs. Runs here need no LibreOffice:
// .pptx wanted as .pptx is copied, and a presentation under another extension is opened
// and saved as .pptx by the engine itself.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "common/module1.h"
#include "ops/batch_run.h"
#include "ops/documents/format_conversion.h"
#include "ops/documents/fra_convert.h"
#include "ppt/om/application.h"
#include "ppt/om/presentations.h"
#include "ppt/om/slides.h"
#include "support/corpus.h"
#include "support/run/panel_band.h"
#include "support/run/run_fixture.h"

using ops::FraConvert;
using ops::documents::GetFormatExtension;
using ops::documents::overwriteQuestion;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

int slideCount(const QString& path)
{
    auto app = ppt::createApplication();
    ppt::Presentation pres = app->Presentations().Open(path, ppt::msoTrue, ppt::msoFalse, ppt::msoFalse);
    const int n = pres.Slides().Count();
    pres.Close();
    return n;
}

// Corpus files, smallest first: the good .pptx, and the legacy .ppt.
QStringList bySize(const QStringList& files)
{
    QStringList sorted = files;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).size() < QFileInfo(b).size(); });
    return sorted;
}
QStringList pptxFiles()
{
    QStringList pptx;
    for (const QString& f : testsupport::goodPresentations())
        if (f.endsWith(".pptx"))
            pptx << f;
    return bySize(pptx);
}
QString smallPptx() { return pptxFiles().value(0); }
QString smallPpt()
{
    QStringList ppt;
    for (const QFileInfo& f : QDir(testsupport::corpusDir() + "/legacy").entryInfoList({"*.ppt"}, QDir::Files))
        ppt << f.absoluteFilePath();
    return bySize(ppt).value(0);
}

const QString kCompleted = u"类型转换完成！"_qs;

} // namespace

class ConvertPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::RunFixture> fixture_;
    // Parts of the fixture.
    const testsupport::TempDir* dir_ = nullptr;
    testsupport::FakePanelHost* host_ = nullptr;
    testsupport::FakeMessageBox* box_ = nullptr;
    testsupport::FakeFolderBrowser* browser_ = nullptr;
    testsupport::FakeTextEditor* editor_ = nullptr;
    std::unique_ptr<QWidget> window_;
    FraConvert* panel_ = nullptr;
    QString src_, out_;

    // A copy of `from` at src/<name> (folders made as needed).
    QString source(const QString& name, const QString& from)
    {
        const QString path = src_ + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::copy(from, path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    void selectFormat(short number)
    {
        for (int i = 0; i < panel_->LstFileType->count(); ++i)
            if (panel_->LstFileType->item(i)->data(Qt::UserRole).toInt() == number)
                panel_->LstFileType->item(i)->setSelected(true);
    }
    void run(short format, const QString& folder)
    {
        if (format != 0)
            selectFormat(format);
        panel_->txtOut->setText(folder);
        panel_->BtnConvert_Click();
    }
    QStringList logLines() const { return fixture_->logLines(); }
    std::vector<QString> prompts() const { return box_->prompts(); }

private slots:
    void init()
    {
        fixture_ = std::make_unique<testsupport::RunFixture>();
        dir_ = &fixture_->dir();
        host_ = &fixture_->host;
        box_ = &fixture_->box();
        browser_ = &fixture_->browser();
        editor_ = &fixture_->editor();
        src_ = dir_->path() + "/src";
        out_ = dir_->path() + "/out";
        QDir().mkpath(src_);
        window_ = std::make_unique<QWidget>();
        panel_ = new FraConvert(*host_, window_.get());
    }
    void cleanup()
    {
        window_.reset();
        fixture_.reset();
    }

    void controlsStartAsDefined()
    {
        QCOMPARE(panel_->title(), u"批量文档类型转换"_qs);
        QVERIFY2(testsupport::controlsOutsideBand(panel_).isEmpty(),
                 qPrintable(testsupport::controlsOutsideBand(panel_).join(", ")));
        QCOMPARE(panel_->Label35->text(), u"将幻灯片文档转换为文件类型："_qs);
        QCOMPARE(panel_->Label11->text(), u"请选择转换后输出文件保存路径："_qs);
        QCOMPARE(panel_->BtnConvert->text(), u"转换(&R)"_qs);
        QCOMPARE(panel_->Command2->text(), u"..."_qs);
        QCOMPARE(panel_->txtOut->text(), QString());
        QVERIFY(panel_->LstFileType->selectedItems().isEmpty());

        const QList<std::tuple<QString, int, QString>> expected = {
            {u"网页(*.htm;*.html)"_qs, 12, ".htm"},
            {u"单个网页文件(*.mht;*.mhtml)"_qs, 20, ".mht"},
            {u"JPEG 文件交换格式(*.jpg)"_qs, 17, ".jpg"},
            {u"设备无关位图(*.bmp)"_qs, 19, ".bmp"},
            {u"GIF 可交换的图形格式(*.gif)"_qs, 16, ".gif"},
            {u"Powerpoint 2007格式(*.pptx)"_qs, 24, ".pptx"},
        };
        QCOMPARE(panel_->LstFileType->count(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto& [text, number, extension] = expected[i];
            QCOMPARE(panel_->LstFileType->item(i)->text(), text);
            QCOMPARE(panel_->LstFileType->item(i)->data(Qt::UserRole).toInt(), number);
            QCOMPARE(GetFormatExtension(short(number)), extension);
        }
        for (short other : {short(0), short(1), short(18), short(25), short(-12)})
            QCOMPARE(GetFormatExtension(other), QString());

        // Everything lies inside the panel's band and nothing overlaps.
        const QList<QWidget*> controls = {panel_->LstFileType, panel_->BtnConvert, panel_->txtOut,
                                          panel_->Command2,    panel_->Label35,    panel_->Label11};
        for (QWidget* a : controls) {
            QVERIFY2(a->geometry().bottom() < 3100 / 15, qPrintable(a->objectName()));
            for (QWidget* b : controls)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " / " + b->objectName()));
        }
    }

    void folderButtonFillsTheBox_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("box");
        QTest::newRow("cancelled keeps the text") << "" << "/before";
        QTest::newRow("separator appended") << "/home/u/out" << "/home/u/out/";
        QTest::newRow("ending in a separator kept") << "/home/u/out/" << "/home/u/out/";
        QTest::newRow("root") << "/" << "/";
    }
    void folderButtonFillsTheBox()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, box);
        panel_->txtOut->setText("/before");
        browser_->answer(chosen);
        QTest::mouseClick(panel_->Command2, Qt::LeftButton);
        QCOMPARE(panel_->txtOut->text(), box);
        QCOMPARE(browser_->calls().size(), std::size_t(1));
        QCOMPARE(browser_->calls()[0].title, u"请选择一个文件夹"_qs);
        QCOMPARE(browser_->calls()[0].flags, 0);
        QCOMPARE(browser_->calls()[0].owner, window_.get());
    }

    void refusalsComeFirstAndTouchNothing_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list, even with a folder") << false << "/tmp/x" << u"没有需要转换类型的文档！"_qs;
        QTest::newRow("no folder") << true << "" << u"请选择输出文件路径！"_qs;
        QTest::newRow("one character after trimming") << true << "  o \t" << u"请选择输出文件路径！"_qs;
    }
    void refusalsComeFirstAndTouchNothing()
    {
        QFETCH(bool, listed);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        if (listed)
            host_->entries = {source("a.pptx", smallPptx())};
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        panel_->BtnConvert->setFocus();
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        run(0, folder);
        QDir::setCurrent(cwd);

        QCOMPARE(prompts(), std::vector<QString>{message});
        QCOMPARE(box_->calls()[0].style, platform::vbOKOnly | platform::vbInformation);
        QCOMPARE(box_->calls()[0].title, u"Vellomar"_qs);
        QCOMPARE(fixture_->applications().attempts(), 0);
        QVERIFY(panel_->LstFileType->selectedItems().isEmpty()); // no format chosen for a refused run
        QVERIFY(host_->statusTexts.isEmpty());
        QCOMPARE(host_->busyOn, 0);
        QVERIFY(panel_->BtnConvert->isEnabled());
        QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"src"});
        QCOMPARE(panel_->txtOut->hasFocus(), listed);
    }

    void twoCharacterFolderIsAccepted()
    {
        // A relative folder is taken as typed, against the current folder, as "C:" is.
        const QString doc = source("deck.pptx", smallPptx());
        host_->entries = {doc};
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(dir_->path());
        run(ppt::ppSaveAsOpenXMLPresentation, " ab");
        QDir::setCurrent(cwd);
        QCOMPARE(prompts(), std::vector<QString>{kCompleted});
        QCOMPARE(bytesOf(dir_->path() + "/ ab/deck.pptx"), bytesOf(doc));
    }

    void copiesAndConvertsToPptxWithoutTouchingTheSources()
    {
        // A .pptx is copied byte for byte; the same presentation under another extension is
        // opened and saved as .pptx; the sources stay as they were.
        const QString pptx = source("a.pptx", smallPptx());
        const QString other = source("b.pptm", smallPptx());
        const QByteArray before = bytesOf(other);
        host_->entries = {pptx, "   ", other};
        run(ppt::ppSaveAsOpenXMLPresentation, out_);

        QCOMPARE(prompts(), std::vector<QString>{kCompleted});
        QCOMPARE(bytesOf(out_ + "/a.pptx"), bytesOf(pptx));
        QCOMPARE(slideCount(out_ + "/b.pptx"), slideCount(pptx));
        QCOMPARE(bytesOf(other), before);
        QCOMPARE(host_->statusTexts,
                 (QStringList{u"共 3 个文件，处理第 1 个："_qs + pptx, u"共 3 个文件，处理第 3 个："_qs + other, ""}));
        QVERIFY(!QFile::exists(Module1::LogFilePath));
        QVERIFY(panel_->BtnConvert->isEnabled());
        QCOMPARE(host_->busy, false);
    }

    void overwriteQuestionBeforeTheProgress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");
        QTest::newRow("copy, yes") << "a.pptx" << int(platform::vbYes);
        QTest::newRow("copy, no") << "a.pptx" << int(platform::vbNo);
        QTest::newRow("conversion, yes") << "a.pptm" << int(platform::vbYes);
        QTest::newRow("conversion, no") << "a.pptm" << int(platform::vbNo);
    }
    void overwriteQuestionBeforeTheProgress()
    {
        QFETCH(QString, name);
        QFETCH(int, answer);
        const QString doc = source(name, smallPptx());
        QDir().mkpath(out_);
        const QString output = out_ + "/a.pptx";
        writeBytes(output, "earlier output");
        host_->entries = {doc};
        int progressBeforeQuestion = -1;
        bool buttonEnabledAtQuestion = true;
        box_->onShow = [&](const testsupport::FakeMessageBox::Call&) {
            if (progressBeforeQuestion < 0) {
                progressBeforeQuestion = int(host_->statusTexts.size());
                buttonEnabledAtQuestion = panel_->BtnConvert->isEnabled();
            }
        };
        box_->answer(answer);
        run(ppt::ppSaveAsOpenXMLPresentation, out_ + "/");

        QCOMPARE(prompts(), (std::vector<QString>{u"同名文件“"_qs + output + u"”已经存在，是否覆盖？"_qs, kCompleted}));
        QCOMPARE(box_->calls()[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton1);
        QCOMPARE(box_->calls()[0].title, u"Vellomar"_qs);
        QCOMPARE(progressBeforeQuestion, 0);
        QVERIFY(!buttonEnabledAtQuestion);
        if (answer == platform::vbYes) {
            QCOMPARE(slideCount(output), slideCount(doc));
            QCOMPARE(host_->statusTexts, (QStringList{u"共 1 个文件，处理第 1 个："_qs + doc, ""}));
        } else {
            QCOMPARE(bytesOf(output), QByteArray("earlier output"));
            QCOMPARE(host_->statusTexts, QStringList{""});
        }
        QVERIFY(!QFile::exists(Module1::LogFilePath)); // a declined overwrite is no error
    }

    void sameBaseNameAsksAboutTheFirstOutput()
    {
        const QString first = source("one/deck.pptx", smallPptx());
        // A different presentation, so the outputs tell which source they came from.
        const QString second = source("two/deck.pptm", pptxFiles().value(1));
        host_->entries = {first, second};
        box_->answer(platform::vbNo);
        run(ppt::ppSaveAsOpenXMLPresentation, out_);
        QCOMPARE(prompts(), (std::vector<QString>{overwriteQuestion(out_ + "/deck.pptx"), kCompleted}));
        QCOMPARE(bytesOf(out_ + "/deck.pptx"), bytesOf(first));

        box_->answer(platform::vbYes);
        run(ppt::ppSaveAsOpenXMLPresentation, out_);
        QCOMPARE(prompts().size(), std::size_t(5)); // both outputs exist now: asked twice
        QVERIFY(bytesOf(out_ + "/deck.pptx") != bytesOf(first));
        QCOMPARE(slideCount(out_ + "/deck.pptx"), slideCount(second));
    }

    void theSourceThatIsTheOutputIsLeftAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("as listed") << "deck.pptx" << "out";
        QTest::newRow("extension in another case") << "Deck.PPTX" << "out";
        QTest::newRow("folder spelled another way") << "deck.pptx" << "out/./";
        QTest::newRow("folder through a parent") << "deck.pptx" << "src/../out";
    }
    void theSourceThatIsTheOutputIsLeftAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QDir().mkpath(out_);
        const QString doc = out_ + "/" + name;
        QVERIFY(QFile::copy(smallPptx(), doc));
        const QByteArray before = bytesOf(doc);
        host_->entries = {doc};
        run(ppt::ppSaveAsOpenXMLPresentation, dir_->path() + "/" + folder);

        QCOMPARE(prompts(), std::vector<QString>{kCompleted});
        QCOMPARE(bytesOf(doc), before);
        QCOMPARE(host_->statusTexts, QStringList{""});
        QVERIFY(!QFile::exists(Module1::LogFilePath));
    }

    // An entry shown as "caf?.pptx" whose real name the list kept: the output takes the real
    // bytes of the name, not the "?".
    void outputOfAnUndecodableNameKeepsItsBytes()
    {
        const QString copied = source("plain.pptx", smallPptx());
        const QByteArray raw = Module1::nativePath(src_) + "/caf\xe9.pptx";
        QVERIFY(::rename(Module1::nativePath(copied).constData(), raw.constData()) == 0);
        QDir().mkpath(out_);
        host_->entries = {src_ + "/caf?.pptx"};
        host_->paths = {Module1::fromNativePath(raw)};
        run(ppt::ppSaveAsOpenXMLPresentation, out_);
        const QByteArray output = Module1::nativePath(out_) + "/caf\xe9.pptx";
        struct stat st {};
        const bool written = ::stat(output.constData(), &st) == 0 && st.st_size == QFileInfo(smallPptx()).size();
        ::unlink(output.constData());
        ::unlink(raw.constData());
        host_->paths.clear();
        QVERIFY(written);
        QVERIFY(!QFile::exists(out_ + "/caf?.pptx"));
        QVERIFY(!QFile::exists(Module1::LogFilePath));
    }

    void nameWithoutADotIsLoggedAndTheRestConverted()
    {
        const QString bare = source("v1.0/readme", smallPptx());
        const QString good = source("good.pptx", smallPptx());
        QDir().mkpath(out_);
        writeBytes(out_ + "/readme.pptx", "untouched");
        writeBytes(out_ + "/v1.pptx", "untouched");
        host_->entries = {bare, good};
        run(ppt::ppSaveAsOpenXMLPresentation, out_);

        QCOMPARE(prompts(), (std::vector<QString>{kCompleted, ops::viewLogPrompt()}));
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 1);
        const QStringList fields = lines[0].split('\t');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[1], u"文档类型转换"_qs);
        QCOMPARE(fields[2], u"处理"_qs + bare + u"报错："_qs);
        QVERIFY2(fields[3].startsWith(u"GetBaseName: 路径“"_qs + bare + u"”的文件名没有扩展名"_qs), qPrintable(fields[3]));
        QCOMPARE(bytesOf(out_ + "/good.pptx"), bytesOf(good));
        QCOMPARE(bytesOf(out_ + "/readme.pptx"), QByteArray("untouched"));
        QCOMPARE(bytesOf(out_ + "/v1.pptx"), QByteArray("untouched"));
        QCOMPARE(host_->statusTexts, (QStringList{u"共 2 个文件，处理第 2 个："_qs + good, ""}));
        QCOMPARE(editor_->opened(), QStringList{Module1::LogFilePath});
    }

    void noFormatChosenTakesTheWebPage()
    {
        const QString doc = source("deck.pptx", smallPptx());
        QDir().mkpath(out_);
        writeBytes(out_ + "/deck.htm", "page");
        host_->entries = {doc};
        box_->answer(platform::vbNo);
        run(0, out_);
        QCOMPARE(prompts(), (std::vector<QString>{overwriteQuestion(out_ + "/deck.htm"), kCompleted}));
        const QList<QListWidgetItem*> selected = panel_->LstFileType->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected[0], panel_->LstFileType->item(0));
        QCOMPARE(bytesOf(out_ + "/deck.htm"), QByteArray("page"));
    }

    void entryWithQuestionMarkIsReadAtItsResolvedName()
    {
        // "caf\xE9" is Latin-1, not UTF-8: the list shows it as "caf?". The copy comes from
        // the file on disk, and the output takes that file's real name.
        const QByteArray content = bytesOf(smallPptx());
        const QByteArray raw = dir_->createFile("src/caf\xE9.pptx", content);
        QVERIFY(!raw.isEmpty());
        const QString entry = src_ + "/caf?.pptx";
        QCOMPARE(Module1::displayPath(Module1::fromNativePath(raw)), entry);
        host_->entries = {entry};
        run(ppt::ppSaveAsOpenXMLPresentation, out_);
        QCOMPARE(prompts(), std::vector<QString>{kCompleted});
        QVERIFY(!QFile::exists(out_ + "/caf?.pptx"));
        const QByteArray output = Module1::nativePath(out_) + "/caf\xE9.pptx";
        QByteArray written;
        if (FILE* f = std::fopen(output.constData(), "rb")) {
            char buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                written.append(buffer, qsizetype(n));
            std::fclose(f);
        }
        ::unlink(output.constData());
        QCOMPARE(written, content);
        QCOMPARE(host_->statusTexts.first(), u"共 1 个文件，处理第 1 个："_qs + entry);
    }

    void aFolderThatCannotBeMadeFailsEverySave()
    {
        // Only one folder level is made: with its parent missing, nothing can be written.
        const QString doc = source("deck.pptx", smallPptx());
        host_->entries = {doc, source("other.pptm", smallPptx())};
        run(ppt::ppSaveAsOpenXMLPresentation, dir_->path() + "/missing/out");
        QCOMPARE(prompts(), (std::vector<QString>{kCompleted, ops::viewLogPrompt()}));
        QCOMPARE(logLines().size(), 2);
        QVERIFY(!QFile::exists(dir_->path() + "/missing"));
    }

    void withoutLibreOfficeOrApplicationPptxCopiesAreStillMade_data()
    {
        QTest::addColumn<bool>("applicationStarts");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("logged");  // names of the sources logged
        QTest::addColumn<QStringList>("outputs"); // files in the output folder afterwards
        QTest::newRow("no soffice, pictures") << true << int(ppt::ppSaveAsJPG) << QStringList{"a.pptx", "b.ppt", "c.pptm"}
                                               << QStringList{};
        QTest::newRow("no soffice, .pptx") << true << int(ppt::ppSaveAsOpenXMLPresentation) << QStringList{"b.ppt"}
                                            << QStringList{"a.pptx", "c.pptx"};
        QTest::newRow("no application, web page") << false << int(ppt::ppSaveAsHTML)
                                                   << QStringList{"a.pptx", "b.ppt", "c.pptm"} << QStringList{};
        QTest::newRow("no application, .pptx") << false << int(ppt::ppSaveAsOpenXMLPresentation)
                                                << QStringList{"b.ppt", "c.pptm"} << QStringList{"a.pptx"};
    }
    void withoutLibreOfficeOrApplicationPptxCopiesAreStillMade()
    {
        QFETCH(bool, applicationStarts);
        QFETCH(int, format);
        QFETCH(QStringList, logged);
        QFETCH(QStringList, outputs);
        const QString ppt = smallPpt();
        if (ppt.isEmpty())
            QSKIP("no legacy presentation in the corpus");
        host_->entries = {source("a.pptx", smallPptx()), source("b.ppt", ppt), source("c.pptm", smallPptx())};
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir_->path() + "/bin"));
        if (!applicationStarts)
            fixture_->applications().failWith(ppt::errnum::failed, u"无法启动"_qs);
        run(short(format), out_);
        qputenv("PATH", path);

        QCOMPARE(prompts(), (std::vector<QString>{kCompleted, ops::viewLogPrompt()}));
        QStringList seen;
        for (const QString& line : logLines()) {
            const QStringList fields = line.split('\t');
            QCOMPARE(fields.size(), 4);
            seen << QFileInfo(fields[2].chopped(3)).fileName();
            if (!applicationStarts)
                QCOMPARE(fields[3], u"无法启动"_qs);
        }
        QCOMPARE(seen, logged);
        QStringList made;
        for (QDirIterator it(out_, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            made << QDir(out_).relativeFilePath(it.next());
        made.sort();
        QCOMPARE(made, outputs);
        if (outputs.contains("a.pptx"))
            QCOMPARE(bytesOf(out_ + "/a.pptx"), bytesOf(host_->entries[0]));
        QCOMPARE(host_->statusTexts.size(), 4); // every document was started on
    }
};

QTEST_MAIN(ConvertPanelTest)
#include "convert_panel_test.moc"
