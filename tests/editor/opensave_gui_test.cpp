// The editor's open and save dialogs with names that look like markup: every question about a file,
// the dialog's and the toolkit's own, shows the name as it stands and reads no file it names.

#include <QDir>
#include <QDirIterator>
#include <QListView>
#include <QUrl>

#include "common/sentencefile.h"
#include "editorfixture.h"
#include "support/markuptexts.h"

using namespace editortest;
using testutil::readFile;
using testutil::writeFile;

namespace {

struct FileDialogNames : EditorFixture {
    testutil::TempFolder outside;
    const QString savedCurrent = QDir::currentPath();
    markuptexts::OpenRecorder picture{outside.path("picture.png")};
    // Taken for markup, these names show the picture, read from the current folder. The dialog's
    // name box reads quotes as marks around names: a name with quotes is chosen in the list.
    const QString name = QStringLiteral("<img src=picture.png>");
    const QString quoted = QStringLiteral("<img src=\"picture.png\">");

    void SetUp() override
    {
        ASSERT_TRUE(picture.watching());
        QDir::setCurrent(outside.path());
        EditorFixture::SetUp();
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        QDir::setCurrent(savedCurrent);
    }
};

// The row of the file called fileName in the dialog's list, once the list shows it.
QModelIndex fileRow(const QListView* list, const QString& fileName)
{
    const QModelIndex root = list->rootIndex();
    for (int r = 0; r < list->model()->rowCount(root); ++r) {
        const QModelIndex i = list->model()->index(r, 0, root);
        if (i.data().toString() == fileName)
            return i;
    }
    return {};
}

TEST_F(FileDialogNames, ReplacingAFileIsAskedInThePlainBox)
{
    const QString path = home.path(name + ".qzk");
    writeFile(path, "[Livello1]\r\n1=Frase\r\n");
    const QByteArray before = readFile(path);

    // No: the save dialog stays open, and its cancel keeps the file.
    answer = QMessageBox::No;
    newFile(path);
    EXPECT_TRUE(dialogRefused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
    EXPECT_EQ(messages[0].title, "Digita il nome del nuovo file");
    EXPECT_EQ(messages[0].text, name + ".qzk esiste già.\nVuoi sostituirlo?");
    EXPECT_EQ(readFile(path), before);

    // Yes: the file is replaced by a new one.
    answer = QMessageBox::Yes;
    messages.clear();
    newFile(path);
    EXPECT_FALSE(dialogRefused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(readFile(path), sentencefile::NewFileContent());
    EXPECT_EQ(w->SentenceFileAccessor.nome(), path);

    // A name with quotes, clicked in the list, then Save: No keeps the dialog open.
    const QString quotedPath = home.path(quoted + ".qzk");
    writeFile(quotedPath, before);
    answer = QMessageBox::No;
    messages.clear();
    bool stayedOpen = false;
    OpenSave::DialogHook() = [&](QFileDialog& d) {
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setDirectory(home.path());
        QTimer::singleShot(0, &d, [&] {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QModelIndex row;
            if (list && buttons &&
                QTest::qWaitFor([&] { return (row = fileRow(list, quoted + ".qzk")).isValid(); },
                                testutil::HangLimitMs)) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
                QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
                stayedOpen = d.isVisible();
            }
            d.reject();
        });
    };
    click(w->cmdNew);
    reactivate();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, quoted + ".qzk esiste già.\nVuoi sostituirlo?");
    EXPECT_EQ(readFile(quotedPath), before);
    QApplication::processEvents();
    EXPECT_EQ(picture.opens(), 0);
}

// A name the dialog refuses is told in the plain box, or not taken at all; the dialog stays open.
TEST_F(FileDialogNames, RefusedNamesAreToldInThePlainBox)
{
    struct Case {
        const char* what;
        QPushButton* command;
        QString typed;
        QString told;  // the start of the message; empty: the button does not take the name
    };
    const Case cases[] = {
        {"open, no such file", w->cmdOpen, home.path(name + ".qzk"), {}},
        {"save, no such folder", w->cmdNew, home.path(name) + "/Prova.qzk", home.path(name) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        dialogAnswer = c.typed;
        click(c.command);
        reactivate();
        EXPECT_TRUE(dialogRefused);
        EXPECT_EQ(w->SentenceFileAccessor.nome(), "");
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages.empty());
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(messages[0].text.startsWith(c.told)) << messages[0].text.toStdString();
    }
    QApplication::processEvents();
    EXPECT_EQ(picture.opens(), 0);
}

// Names typed with double quotes, in the dialogs' folder: the program folder.
struct TypedQuotedNames : EditorFixture {
    const QString quoted = QStringLiteral("<img src=\"BIG\">");

    void SetUp() override
    {
        EditorFixture::SetUp();
        OpenSave::DialogHook() = [this, answer = OpenSave::DialogHook()](QFileDialog& d) {
            d.setDirectory(home.path());
            answer(d);
        };
    }
    // The sentence files in the program folder and its subfolders.
    std::string sentenceFiles() const
    {
        QStringList out;
        QDirIterator it(home.path(), {"*.qzk"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(home.path()).relativeFilePath(it.next());
        out.sort();
        return out.join(" | ").toStdString();
    }
};

// The save dialog takes a typed name whole, quotes and all: the toolkit would take the part between
// the quotes for a name of its own and create that file in the dialog's folder.
TEST_F(TypedQuotedNames, SaveTakesTheNameAsTyped)
{
    ASSERT_TRUE(QDir(home.path()).mkdir("sub"));
    const QString kept = quoted + "kept.qzk";
    const QByteArray keptContent = "[Livello1]\r\n1=Frase\r\n";
    writeFile(home.path(kept), keptContent);
    struct Case {
        const char* what;
        QString typed;
        QMessageBox::StandardButton answer;
        QString created;  // empty: refused
        QString told;     // the start of the message; empty: none
    };
    const Case cases[] = {
        {"no folder, no suffix", quoted, QMessageBox::Yes, quoted + ".qzk", {}},
        {"a folder", home.path("sub/" + quoted + ".qzk"), QMessageBox::Yes, "sub/" + quoted + ".qzk", {}},
        {"no such folder",
         home.path("some/folder/" + quoted + ".qzk"),
         QMessageBox::Yes,
         {},
         home.path("some/folder") + "\n"},
        {"an existing file kept", home.path(kept), QMessageBox::No, {}, kept + " esiste già.\n"},
    };
    QStringList files = {kept};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        answer = c.answer;
        const QString before = w->SentenceFileAccessor.nome();
        newFile(c.typed);
        EXPECT_EQ(dialogRefused, c.created.isEmpty());
        if (!c.created.isEmpty())
            files << c.created;
        files.sort();
        EXPECT_EQ(sentenceFiles(), files.join(" | ").toStdString());
        EXPECT_EQ(readFile(home.path(kept)), keptContent);
        EXPECT_EQ(w->SentenceFileAccessor.nome().toStdString(),
                  (c.created.isEmpty() ? before : home.path(c.created)).toStdString());
        if (!c.created.isEmpty()) {
            EXPECT_EQ(readFile(home.path(c.created)), sentencefile::NewFileContent());
        }
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(c.told)) << messages[0].text.toStdString();
    }
}

// The open dialog opens the file typed, or says it is not there; never the file the part between
// the quotes names.
TEST_F(TypedQuotedNames, OpenTakesTheNameAsTyped)
{
    writeFile(home.path("BIG.qzk"), "[Livello1]\r\n1=Altra\r\n");
    const QString other = QStringLiteral("<img src=\"BIG.qzk\">.qzk");
    const QString alone = QStringLiteral("<img src=\"none\">.qzk");
    const QString missing = QStringLiteral("<a href=\"BIG.qzk\">.qzk");
    for (const QString& name : {other, alone})
        writeFile(home.path(name), "[Livello1]\r\n1=Frase\r\n");
    struct Case {
        const char* what;
        QString typed;
        QString opened;  // empty: refused
        QString told;    // the start of the message; empty: none
    };
    const Case cases[] = {
        {"the part between the quotes names another file", home.path(other), other, {}},
        {"the part between the quotes names no file", home.path(alone), alone, {}},
        {"no such file", home.path(missing), {}, missing + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        const QString before = w->SentenceFileAccessor.nome();
        openFile(c.typed);
        EXPECT_EQ(dialogRefused, c.opened.isEmpty());
        EXPECT_EQ(w->SentenceFileAccessor.nome().toStdString(),
                  (c.opened.isEmpty() ? before : home.path(c.opened)).toStdString());
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(c.told)) << messages[0].text.toStdString();
    }
}

// The toolkit's own question before a file is deleted from the dialog's list, and the tool tip of
// a place in the dialog's side bar, show the name as it stands.
TEST_F(FileDialogNames, TheToolkitsOwnTextsShowTheNameAsItStands)
{
    const QString path = home.path(quoted + ".qzk");
    writeFile(path, "[Livello1]\r\n");
    ASSERT_TRUE(QDir(home.path()).mkdir(quoted));
    QStringList faults;
    bool asked = false;
    QString sideTip;
    bool sidePicture = true;
    OpenSave::DialogHook() = [&](QFileDialog& d) {
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setDirectory(home.path());
        d.setSidebarUrls({QUrl::fromLocalFile(home.path(quoted))});
        QTimer::singleShot(0, &d, [&] {
            auto* list = d.findChild<QListView*>(QStringLiteral("listView"));
            auto* side = d.findChild<QListView*>(QStringLiteral("sidebar"));
            if (!list || !side) {
                faults << "no file list or side bar";
                d.reject();
                return;
            }
            // The mouse rests on the place.
            const QModelIndex place = side->model()->index(0, 0);
            sideTip = markuptexts::shownToolTip(side->viewport(), side->visualRect(place).center(), &sidePicture);

            // The file is clicked in the list and Delete pressed.
            QModelIndex row;
            if (!QTest::qWaitFor([&] { return (row = fileRow(list, quoted + ".qzk")).isValid(); },
                                 testutil::HangLimitMs)) {
                faults << "the file is not listed";
                d.reject();
                return;
            }
            QApplication::setActiveWindow(&d);
            if (!QTest::qWaitForWindowActive(&d, testutil::HangLimitMs))
                faults << "the dialog is not active";
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
            QTimer::singleShot(0, &d, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                asked = true;
                box->grab();  // laid out and painted
                if (box->textFormat() != Qt::PlainText)
                    faults << "the box reads markup";
                for (const QLabel* l : box->findChildren<QLabel*>()) {
                    if (l->textFormat() != Qt::PlainText)
                        faults << "label reads markup: " + l->text();
                }
                if (!box->text().contains("'" + quoted + ".qzk'"))
                    faults << "the box says: " + box->text();
                box->button(QMessageBox::No)->click();
            });
            QTest::keyClick(list, Qt::Key_Delete);
            d.reject();
        });
    };
    click(w->cmdOpen);
    reactivate();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(" | ").toStdString();
    EXPECT_TRUE(asked);
    EXPECT_EQ(sideTip, home.path(quoted));
    EXPECT_FALSE(sidePicture);
    EXPECT_TRUE(QFile::exists(path));
    QApplication::processEvents();
    EXPECT_EQ(picture.opens(), 0);
}

}  // namespace
