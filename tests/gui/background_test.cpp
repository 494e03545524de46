// The table's backgrounds in the window: the custom picture's checks and messages, stretching,
// the label colours after each choice, and every choice honoured at the next start.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "gui_application.h"
#include "presentation/backgrounds.h"
#include "presentation/qt/table_app.h"
#include "presentation/qt/wood_textures.h"
#include "texts/texts.h"

namespace qel {
namespace {

// Each test builds its own TableApp through start(); the fields below are the only state shared
// between a test body and the app's hooks, and store outlives every app built from it.
class BackgroundFixture : public testing::Test {
protected:
    void SetUp() override {
        // The GUI application object comes first, since the apps built later need it. An invalid
        // temporary folder stops the test before any picture is written into it.
        test::ensureGuiApplication();
        ASSERT_TRUE(dir.isValid());
    }

    // Screen 1152 x 864: "Adaptable" gives graphics mode 2.
    std::unique_ptr<TableApp> start() {
        // The app reads store when it is built. A test that wants stored settings, as the first
        // test does with Custompic, must write them before calling start().
        auto app = std::make_unique<TableApp>(store, 99);
        // These hooks stand in for the app's dialogs and screen query. Messages are collected in
        // order, and the screen size is fixed so the graphics mode is the same on every machine.
        app->showMessage = [this](const QString& text) { messages.push_back(text.toStdString()); };
        app->screen = [] { return ScreenSize{1152, 864}; };
        // No dialog is shown. The hook records the title it was asked with and returns whatever
        // insert() left in nextFile; an empty nextFile gives an empty path.
        app->chooseBackgroundFile = [this](const QString& title) {
            dialogTitle = title.toStdString();
            return QString::fromStdString(nextFile);
        };
        app->startTable();
        return app;
    }

    // Every picture is one flat colour, so only its size and format matter. The name's extension
    // and the format argument are independent. A failed save is reported but does not stop the
    // test.
    std::string picture(const char* name, int width, int height, const char* format = "PNG") {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 20, 20));
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path.toStdString();
    }

    // Writes the bytes as given, with no check of their content, for files that must not decode. A
    // zero-length array gives an empty file.
    std::string file(const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path.toStdString();
    }

    // Writes a full JPEG and keeps only its first half. For example, an 8000-byte file keeps 4000
    // bytes. Every call reuses the name whole.jpg.
    std::string truncated(const char* name, int width, int height) {
        const std::string whole = picture("whole.jpg", width, height, "JPEG");
        QFile f(QString::fromStdString(whole));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        return file(name, bytes.left(bytes.size() / 2));
    }

    // nextFile must be set before the click, because the click calls the chooser hook at once; the
    // tests read dialogTitle straight after insert() returns.
    void insert(TableApp& app, const std::string& path) {
        nextFile = path;
        app.menuController().click("ins");
    }

    QTemporaryDir dir;
    MemorySettings store;
    std::vector<std::string> messages;
    std::string nextFile;
    std::string dialogTitle;
};

TEST_F(BackgroundFixture, ACustomPictureIsCheckedAndARefusedOneFallsBackToWood1WithItsMessage) {
    enum class Outcome { Placed, TooSmall, TooBig, Unreadable };
    struct Case {
        const char* what;
        std::function<std::string()> make;
        Outcome outcome;
    };
    // The sizes bracket the accepted range. 640x480 and 1280x1024 pass. One pixel short in either
    // side is too small, and one extra in width is too big. 1600x1200 is over in both sides.
    const std::vector<Case> cases = {
        {"640x480", [&] { return picture("a.png", 640, 480); }, Outcome::Placed},
        {"1280x1024 JPEG", [&] { return picture("b.jpg", 1280, 1024, "JPEG"); }, Outcome::Placed},
        {"639x480", [&] { return picture("c.png", 639, 480); }, Outcome::TooSmall},
        {"640x479", [&] { return picture("d.png", 640, 479); }, Outcome::TooSmall},
        {"1600x1200", [&] { return picture("e.jpg", 1600, 1200, "JPEG"); }, Outcome::TooBig},
        {"1281x1024", [&] { return picture("f.png", 1281, 1024); }, Outcome::TooBig},
        {"a JPEG cut in half", [&] { return truncated("g.jpg", 1000, 700); }, Outcome::Unreadable},
        {"a PNG cut in half", [&] {
             const std::string whole = picture("h-whole.png", 800, 600);
             QFile f(QString::fromStdString(whole));
             EXPECT_TRUE(f.open(QIODevice::ReadOnly));
             // Only the first 200 bytes of an 800x600 PNG are kept.
             return file("h.png", f.readAll().left(200));
         }, Outcome::Unreadable},
        {"a PNG without its last chunk", [&] {
             const std::string whole = picture("k-whole.png", 800, 600);
             QFile f(QString::fromStdString(whole));
             EXPECT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray bytes = f.readAll();
             // A PNG's final IEND chunk is 12 bytes (length, type and CRC), so dropping 12 bytes
             // removes only the end marker.
             return file("k.png", bytes.left(bytes.size() - 12));
         }, Outcome::Unreadable},
        {"a text file named .jpg", [&] { return file("i.jpg", "These are not the pixels you are looking for.\n"); },
         Outcome::Unreadable},
        {"an empty file", [&] { return file("j.jpg", QByteArray()); }, Outcome::Unreadable},
        {"a missing file", [&] { return dir.filePath(QStringLiteral("none.jpg")).toStdString(); }, Outcome::Unreadable},
    };
    // The default path is derived from the executable's folder, which is where an unreadable pick
    // is expected to send Custompic.
    const std::string defaultPath = defaultCustomPicture(QCoreApplication::applicationDirPath().toStdString());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from fresh settings holding a known earlier Custompic, so a refusal can
        // be seen to keep or reset that path.
        store = MemorySettings();
        store.write("Custompic", "earlier.jpg");
        messages.clear();
        auto app = start();
        // The file is made after start(), so the app cannot have read it at startup.
        const std::string path = c.make();
        insert(*app, path);
        EXPECT_EQ(dialogTitle, "Enter the path for a custom background picture");
        switch (c.outcome) {
        case Outcome::Placed:
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(app->menu().checked("wood(3)"));
            EXPECT_EQ(store.read("Background").value_or(""), "3");
            EXPECT_EQ(store.read("Custompic").value_or(""), path);
            // Any accepted picture ends at 1024x768, whether it was 640x480 or 1280x1024.
            EXPECT_EQ(app->background().image().size(), QSize(1024, 768));  // stretched for mode 2
            break;
        case Outcome::TooSmall:
        case Outcome::TooBig:
        case Outcome::Unreadable: {
            // Chooses which text the refusal must have shown; exactly one message is expected, and
            // no other.
            const Tx message = c.outcome == Outcome::TooSmall ? Tx::BackgroundTooSmall
                               : c.outcome == Outcome::TooBig ? Tx::BackgroundTooBig
                                                              : Tx::BackgroundLoadError;
            EXPECT_EQ(messages, std::vector<std::string>{text(message)});
            EXPECT_TRUE(app->menu().checked("wood(0)"));
            EXPECT_FALSE(app->menu().checked("wood(3)"));
            EXPECT_EQ(store.read("Background").value_or(""), "0");
            // A picture of the wrong size leaves the stored path; an unreadable one resets it.
            EXPECT_EQ(store.read("Custompic").value_or(""),
                      c.outcome == Outcome::Unreadable ? defaultPath : std::string("earlier.jpg"));
            // The background is wood 1 again, checked at its top-left pixel against a freshly
            // drawn wood 1.
            EXPECT_EQ(app->background().image().pixel(0, 0), drawWood1().pixel(0, 0));
            break;
        }
        }
    }
}

TEST_F(BackgroundFixture, StretchUsesTheTopLeftStandardPartAndWithoutItThePictureIsPaintedAsItIs) {
    // 1000 x 700: the top-left 800 x 600 is red, the rest blue; stretched in mode 2 only red shows.
    QImage image(1000, 700, QImage::Format_RGB32);
    // The whole image is blue first; the loop below then paints only the 800x600 top-left corner
    // red.
    image.fill(Qt::blue);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) image.setPixel(x, y, qRgb(255, 0, 0));
    const QString path = dir.filePath(QStringLiteral("parts.png"));
    ASSERT_TRUE(image.save(path));
    auto app = start();
    // The size expectations below rely on the fixture's 1152x864 screen giving mode 2 and on the
    // stretch option being ticked from the first start.
    ASSERT_EQ(app->window().graphicsMode(), 2);
    ASSERT_TRUE(app->menu().checked("sre"));
    insert(*app, path.toStdString());
    const QImage& stretched = app->background().image();
    ASSERT_EQ(stretched.size(), QSize(1024, 768));
    // The bottom-right pixel of the stretched image is still red, so none of the blue beyond
    // 800x600 was scaled in.
    EXPECT_EQ(QColor(stretched.pixel(1023, 767)), QColor(Qt::red));
    EXPECT_EQ(QColor(stretched.pixel(0, 0)), QColor(Qt::red));

    app->menuController().click("sre");  // unticked: repainted unscaled
    // Unticking is stored at once as "0" under Stre.
    EXPECT_EQ(store.read("Stre").value_or(""), "0");
    // Unstretched, the picture keeps its own 1000x700, and (900, 650) falls in the blue area
    // outside the red corner.
    EXPECT_EQ(app->background().image().size(), QSize(1000, 700));
    EXPECT_EQ(QColor(app->background().image().pixel(900, 650)), QColor(Qt::blue));
}

TEST_F(BackgroundFixture, LabelColoursAfterEachChoice) {
    const std::string path = picture("good.png", 800, 600);
    auto app = start();
    const LabelColours normal = labelColoursFor(BackgroundWood1, false);
    const LabelColours bright = labelColoursFor(BackgroundCustom, true);
    // The two colour sets must differ, or the steps could not tell one outcome from the other.
    ASSERT_FALSE(normal == bright);
    struct Step {
        const char* what;
        std::function<void()> act;
        LabelColours colours;
    };
    // The steps run in order on one app, and each expectation depends on what earlier steps left.
    // "Custom with Bright" is bright only because the step before ticked "brf" over wood.
    const std::vector<Step> steps = {
        {"Wood 2", [&] { app->menuController().click("wood(1)"); }, normal},
        {"Bright over wood changes nothing", [&] { app->menuController().click("brf"); }, normal},
        {"Custom with Bright", [&] { insert(*app, path); }, bright},
        {"Bright off", [&] { app->menuController().click("brf"); }, normal},
        {"Bright on", [&] { app->menuController().click("brf"); }, bright},
        {"Wood 1", [&] { app->menuController().click("wood(0)"); }, normal},
        {"Set the default custom picture, which is missing",
         [&] { app->menuController().click("sdc"); }, normal},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // The colours are read from the scene after every step, not only at the end.
        EXPECT_TRUE(app->scene().labelColours == s.colours);
    }
}

TEST_F(BackgroundFixture, EveryBackgroundChoiceIsStoredAndHonouredAtTheNextStart) {
    // 1024x768 already equals mode 2's stretched size, so the third start expects that size
    // whether or not stretch is on.
    const std::string path = picture("kept.png", 1024, 768);
    {
        // Each block destroys its app at its closing brace; only store carries the choices to the
        // next start.
        auto app = start();
        EXPECT_TRUE(app->menu().checked("wood(0)"));  // first run
        EXPECT_EQ(app->background().image().size(), QSize(1125, 907));  // covers every mode's table
        app->menuController().click("wood(1)");
        EXPECT_EQ(store.read("Background").value_or(""), "1");
    }
    {
        auto app = start();
        EXPECT_TRUE(app->menu().checked("wood(1)"));
        // A pixel away from the corner equals wood 2's first pixel, as the repeat of the tile is
        // expected to give.
        EXPECT_EQ(app->background().image().pixel(147, 168), drawWood2().pixel(0, 0));  // tiled
        insert(*app, path);
        // "brf" goes from unticked to ticked and "sre" from ticked to unticked; the third start
        // checks both.
        app->menuController().click("brf");
        app->menuController().click("sre");
    }
    {
        auto app = start();
        // No message at startup means the stored picture was found again and accepted.
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(app->menu().checked("wood(3)"));
        EXPECT_TRUE(app->menu().checked("brf"));
        EXPECT_FALSE(app->menu().checked("sre"));
        EXPECT_EQ(app->customBackgroundPath(), path);
        EXPECT_EQ(app->background().image().size(), QSize(1024, 768));
        EXPECT_TRUE(app->scene().labelColours == labelColoursFor(BackgroundCustom, true));
        // Choosing "Wood 1" while it is ticked does nothing; "Custom" while ticked reloads.
        app->menuController().click("wood(0)");
        // The second click falls on an item that is already ticked.
        app->menuController().click("wood(0)");
        EXPECT_TRUE(app->menu().checked("wood(0)"));
    }
}

} // namespace
} // namespace qel
