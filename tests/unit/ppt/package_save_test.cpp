#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>

#include "package_test_support.h"
#include "ppt/opc/package_error.h"
#include "ppt/opc/relationship_types.h"
#include "ppt/xml/element.h"
#include "ppt/xml/namespaces.h"

using namespace ppt::opc;
using namespace testsupport;
namespace ns = ppt::xml::ns;

namespace {

std::filesystem::path fsPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Changes the slide's first text run.
void editSlide(Package& package, const char* text)
{
    Part* slide = package.part("/ppt/slides/slide1.xml");
    pugi::xml_node t = slide->xml().document_element().select_node("//a:t").node();
    t.text().set(text);
    slide->markChanged();
}

mode_t modeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

class PackageSave : public testing::Test {
protected:
    PackageEntries entries = withEntry(minimalPresentation(), "ppt/media/image1.png", std::string(3000, '\x89'));
    TempPackage file = makePackage(entries);
};

TEST_F(PackageSave, WithoutChangesTheFileStaysByteForByte)
{
    const std::string before = fileBytes(file.path());
    const auto package = openPackage(file.path());
    for (Part* part : package->parts())
        if (part->name().extension() == "xml")
            part->xml();  // read, not changed
    EXPECT_FALSE(package->isChanged());
    package->save();
    EXPECT_EQ(fileBytes(file.path()), before);
    EXPECT_TRUE(temporaryFilesIn(file.folder()).isEmpty());
}

TEST_F(PackageSave, OnlyChangedPartsAreRewrittenTheRestIsCopiedAsStored)
{
    const std::vector<ZipItem> before = readZip(file.path());
    {
        const auto package = openPackage(file.path());
        editSlide(*package, "Changed 改");
        EXPECT_TRUE(package->isChanged());
        package->save();
        EXPECT_FALSE(package->isChanged());
    }
    const std::vector<ZipItem> after = readZip(file.path());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);  // order kept
        if (before[i].name == "ppt/slides/slide1.xml") {
            EXPECT_NE(after[i].data.find("<a:t>Changed 改</a:t>"), std::string::npos);
            EXPECT_NE(after[i].data.find("<a:t> </a:t>"), std::string::npos);  // a space run stays a space
            EXPECT_EQ(after[i].method, 8);  // deflated
        } else {
            EXPECT_EQ(after[i].compressed, before[i].compressed) << before[i].name;
            EXPECT_EQ(after[i].crc, before[i].crc) << before[i].name;
        }
    }
    const auto reopened = openPackage(file.path());
    EXPECT_EQ(reopened->part("/ppt/slides/slide1.xml")->xml().select_node("//a:t").node().text().as_string(),
              std::string("Changed 改"));
}

TEST_F(PackageSave, AddedAndRemovedPartsTakeTheirContentTypesAndRelationshipsAlong)
{
    {
        const auto package = openPackage(file.path());
        const PartName name = package->nextPartName("/ppt/slides/slide%1.xml");
        EXPECT_EQ(name.str(), "/ppt/slides/slide2.xml");
        Part& slide = package->addPart(name, "application/vnd.openxmlformats-officedocument.presentationml.slide+xml");
        slide.xml().load_string(package->part("/ppt/slides/slide1.xml")->bytes().c_str());
        slide.markChanged();
        EXPECT_EQ(slide.addRelationship(reltype::slideLayout, *package->part("/ppt/slideLayouts/slideLayout1.xml")), "rId1");
        EXPECT_EQ(package->mainPart().addRelationship(reltype::slide, slide), "rId4");
        package->mainPart().addExternalRelationship(reltype::hyperlink, "https://example.com/");
        EXPECT_THROW(package->addPart(name, "x/y"), PackageError);

        Part* image = package->part("/ppt/media/image1.png");
        package->removePart(*image);
        EXPECT_TRUE(image->isRemoved());
        EXPECT_EQ(package->part("/ppt/media/image1.png"), nullptr);
        package->save();
        // Saving again after a save writes from the new file.
        editSlide(*package, "second");
        package->save();
    }
    const std::vector<ZipItem> items = readZip(file.path());
    EXPECT_EQ(findItem(items, "ppt/media/image1.png"), nullptr);
    ASSERT_NE(findItem(items, "ppt/slides/_rels/slide2.xml.rels"), nullptr);

    const auto package = openPackage(file.path());
    Part* slide2 = package->part("/ppt/slides/slide2.xml");
    ASSERT_NE(slide2, nullptr);
    EXPECT_EQ(slide2->contentType(), "application/vnd.openxmlformats-officedocument.presentationml.slide+xml");
    EXPECT_EQ(package->mainPart().relatedPart("rId4"), slide2);
    EXPECT_EQ(package->mainPart().relationships().find("rId5")->targetMode, TargetMode::External);
    EXPECT_EQ(slide2->firstRelatedPart(reltype::slideLayout), package->part("/ppt/slideLayouts/slideLayout1.xml"));
    EXPECT_EQ(package->part("/ppt/slides/slide1.xml")->xml().select_node("//a:t").node().text().as_string(),
              std::string("second"));
}

TEST_F(PackageSave, KeepsPermissionBits)
{
    for (mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        ASSERT_EQ(::chmod(QFile::encodeName(file.path()).constData(), mode), 0);
        const auto package = openPackage(file.path());
        editSlide(*package, "mode");
        package->save();
        EXPECT_EQ(modeOf(file.path()), mode);
    }
}

TEST_F(PackageSave, AReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(::chmod(QFile::encodeName(file.path()).constData(), 0444), 0);
    const std::string original = fileBytes(file.path());
    const auto package = openPackage(file.path());
    editSlide(*package, "read-only");
    const QString other = file.folder() + QStringLiteral("/other.pptx");
    writeFileBytes(other, "keep");
    ASSERT_EQ(::chmod(QFile::encodeName(other).constData(), 0444), 0);
    for (const QString& target : {file.path(), other}) {
        try {
            target == file.path() ? package->save() : package->saveAs(fsPath(other));
            ADD_FAILURE() << "replaced " << target.toStdString();
        } catch (const PackageError& e) {
            EXPECT_EQ(e.kind(), PackageErrorKind::AccessDenied);
        }
    }
    EXPECT_EQ(fileBytes(file.path()), original);
    EXPECT_EQ(fileBytes(other), "keep");
    EXPECT_TRUE(temporaryFilesIn(file.folder()).isEmpty());
}

TEST_F(PackageSave, SaveAsWritesTheNewFileAndThePackageMovesThere)
{
    const std::string original = fileBytes(file.path());
    const QString copy = file.folder() + QStringLiteral("/副本.pptx");
    const auto package = openPackage(file.path());
    editSlide(*package, "copy");
    package->saveAs(fsPath(copy));
    EXPECT_EQ(package->path(), fsPath(copy));
    EXPECT_EQ(fileBytes(file.path()), original);
    editSlide(*package, "copy again");
    package->save();
    EXPECT_EQ(fileBytes(file.path()), original);
    EXPECT_NE(openPackage(copy)->part("/ppt/slides/slide1.xml")->bytes().find("copy again"), std::string::npos);
}

TEST_F(PackageSave, ThroughASymbolicLinkTheLinkStays)
{
    const QString link = file.folder() + QStringLiteral("/link.pptx");
    ASSERT_TRUE(QFile::link(file.path(), link));
    const auto package = openPackage(link);
    editSlide(*package, "via link");
    package->save();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(openPackage(file.path())->part("/ppt/slides/slide1.xml")->bytes().find("via link"), std::string::npos);
}

struct FailureCase {
    const char* label;
    // Runs after Open; returns the bytes the file must hold after the failed save.
    std::function<std::string(const QString& path)> interfere;
    PackageErrorKind kind;
};

TEST_F(PackageSave, AFailedSaveLeavesTheFileAsItWasAndNoTemporaryFile)
{
    const std::vector<FailureCase> cases = {
        {"rewritten in place",
         [](const QString& p) {
             std::string bytes = fileBytes(p);
             bytes += "appended by another program";
             writeFileBytes(p, bytes);
             return bytes;
         },
         PackageErrorKind::ChangedOnDisk},
        {"replaced",
         [](const QString& p) {
             writeZip(p + ".new", minimalPresentation());
             QFile::remove(p);
             QFile::rename(p + ".new", p);
             return fileBytes(p);
         },
         PackageErrorKind::ChangedOnDisk},
        {"deleted",
         [](const QString& p) {
             QFile::remove(p);
             return std::string();
         },
         PackageErrorKind::ChangedOnDisk},
    };
    for (const FailureCase& c : cases) {
        const TempPackage local = makePackage(entries);
        const auto package = openPackage(local.path());
        editSlide(*package, "lost");
        const std::string expected = c.interfere(local.path());
        try {
            package->save();
            ADD_FAILURE() << c.label << ": saved";
        } catch (const PackageError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.label << ": " << e.what();
            EXPECT_FALSE(e.description().isEmpty());
        }
        EXPECT_EQ(fileBytes(local.path()), expected) << c.label;
        EXPECT_TRUE(temporaryFilesIn(local.folder()).isEmpty()) << c.label;
        EXPECT_TRUE(package->isChanged()) << c.label;  // the edit is still there to save elsewhere
    }
}

TEST_F(PackageSave, AWriteThatCannotCompleteLeavesTheFile)
{
    const std::string original = fileBytes(file.path());
    const auto package = openPackage(file.path());
    editSlide(*package, "too big");
    // A file-size limit makes the writes fail part-way, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(package->save(), PackageError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(fileBytes(file.path()), original);
    EXPECT_TRUE(temporaryFilesIn(file.folder()).isEmpty());
    package->save();  // and it works once the limit is gone
    EXPECT_NE(fileBytes(file.path()), original);
}

TEST_F(PackageSave, AFolderThatCannotBeWrittenIsAnError)
{
    const auto package = openPackage(file.path());
    editSlide(*package, "nowhere");
    // A "folder" that is a file cannot take the temporary file, for root as well.
    const QString notAFolder = file.folder() + QStringLiteral("/plain");
    writeFileBytes(notAFolder, "x");
    EXPECT_THROW(package->saveAs(fsPath(notAFolder + QStringLiteral("/x.pptx"))), PackageError);
    EXPECT_THROW(package->saveAs(fsPath(file.folder() + QStringLiteral("/missing/x.pptx"))), PackageError);
    EXPECT_EQ(package->path(), fsPath(file.path()));
}

TEST_F(PackageSave, AReadOnlyFolderIsAnError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the file-as-folder case covers the path";
    const std::string original = fileBytes(file.path());
    const auto package = openPackage(file.path());
    editSlide(*package, "denied");
    ASSERT_EQ(::chmod(QFile::encodeName(file.folder()).constData(), 0555), 0);
    try {
        package->save();
        ADD_FAILURE() << "saved into a read-only folder";
    } catch (const PackageError& e) {
        EXPECT_EQ(e.kind(), PackageErrorKind::AccessDenied);
    }
    ::chmod(QFile::encodeName(file.folder()).constData(), 0755);
    EXPECT_EQ(fileBytes(file.path()), original);
}

} // namespace

namespace {

// What a save killed after linking its temporary file leaves: ".~<name>.<10 characters>".
TEST_F(PackageSave, TemporariesOfAKilledSaveGoWithTheNextSaveOfThatFile)
{
    const QDir folder(file.folder());
    const auto makeFile = [&](const QString& name) {
        QFile f(folder.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("half a zip");
    };
    makeFile(".~test.pptx.0123456789");  // its writer is gone: removed
    makeFile(".~test.pptx.abcdefghij");  // still being written by another save: kept
    makeFile(".~other.pptx.0123456789"); // another file's: kept
    makeFile(".~test.pptx.short");        // not a name this engine makes: kept
    const int busy = ::open(QFile::encodeName(folder.filePath(".~test.pptx.abcdefghij")).constData(), O_RDONLY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    const auto package = openPackage(file.path());
    editSlide(*package, "saved");
    package->save();
    ::close(busy);
    QStringList left = temporaryFilesIn(file.folder());
    left.sort();
    EXPECT_EQ(left, QStringList({".~other.pptx.0123456789", ".~test.pptx.abcdefghij", ".~test.pptx.short"}));
    EXPECT_EQ(openPackage(file.path())->part("/ppt/slides/slide1.xml")->bytes().find("saved") != std::string::npos, true);
}

} // namespace
