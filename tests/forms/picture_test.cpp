// The pictures of the buttons and windows: drawn as Qt's own SVG icons draw them, once per size
// and mode, and shared by every icon of the same file.
#include "forms/picture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

// The pictures live in a static library that nothing in this test references otherwise.
static void InitResources() { Q_INIT_RESOURCE(resources); }

namespace {

// Compares the icons with what Qt itself produces, so these tests rely on Qt's SVG icon plug-in
// and on the running application's style and palette.
class PictureTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The helper stands outside the namespace
    // because Q_INIT_RESOURCE cannot be used inside one.
    static void SetUpTestSuite() { InitResources(); }
};

const char* const Resources[] = {":/m1", ":/m2", ":/oyster", ":/recyclebin", ":/floppy", ":/star", ":/lifering", ":/trivix"};

TEST_F(PictureTest, DrawsEveryResourceAsQtsSvgIconDoesAtEachSize)
{
    // The sizes 48x24 and 54x43 are not square, so they also check how a picture is fitted into
    // the box: the drawn size must be the plug-in's actualSize, not the size asked for.
    for (const char* name : Resources)
        for (const QSize size : {QSize(14, 14), QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(48, 24), QSize(54, 43)}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            const QString resource = QString::fromLatin1(name);
            const QIcon reference(resource);  // through the SVG icon plug-in
            const QImage drawn = Picture(resource).pixmap(size).toImage();
            // Two null images compare equal, so without this stop a resource that neither icon
            // could draw would pass the image comparison below.
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(drawn.size(), reference.actualSize(size));
            EXPECT_EQ(Picture(resource).actualSize(size), reference.actualSize(size));
            EXPECT_EQ(drawn, reference.pixmap(size).toImage());
        }
}

TEST_F(PictureTest, OneDrawingPerFileSizeAndModeServesEveryIcon)
{
    const QIcon first = Picture(QStringLiteral(":/m1"));
    const QIcon second = Picture(QStringLiteral(":/m1"));
    const QIcon window = WindowPicture(QStringLiteral(":/m1"));
    const QSize fish(48, 48);
    // Copies of one QPixmap share its cache key, while two separate drawings have different keys
    // even if their pixels agree. Equal keys therefore prove sharing, not just the same look.
    EXPECT_EQ(first.pixmap(fish).cacheKey(), second.pixmap(fish).cacheKey());
    EXPECT_EQ(first.pixmap(fish).cacheKey(), window.pixmap(fish).cacheKey());
    EXPECT_NE(first.pixmap(fish).cacheKey(), first.pixmap(QSize(32, 32)).cacheKey());
    EXPECT_NE(first.pixmap(fish).cacheKey(), Picture(QStringLiteral(":/m2")).pixmap(fish).cacheKey());
    EXPECT_NE(first.pixmap(fish).cacheKey(), first.pixmap(fish, QIcon::Disabled).cacheKey());
    EXPECT_EQ(first.pixmap(fish, QIcon::Disabled).cacheKey(), second.pixmap(fish, QIcon::Disabled).cacheKey());
}

TEST_F(PictureTest, ModesOtherThanNormalLookAsTheStyleMakesThem)
{
    const QIcon star = Picture(QStringLiteral(":/star"));
    const QPixmap normal = star.pixmap(QSize(32, 32));
    QStyleOption option;
    // Qt's common style takes the colours of disabled and selected pixmaps from the option's
    // palette, so the expected image needs the application's.
    option.palette = QApplication::palette();
    for (const QIcon::Mode mode : {QIcon::Disabled, QIcon::Selected}) {
        SCOPED_TRACE(mode);
        const QImage expected = QApplication::style()->generatedIconPixmap(mode, normal, &option).toImage();
        EXPECT_EQ(star.pixmap(QSize(32, 32), mode).toImage(), expected);
    }
    // Guards the loop above: if the style returned the pixmap unchanged, an icon that ignored the
    // mode would pass there.
    EXPECT_NE(star.pixmap(QSize(32, 32), QIcon::Disabled).toImage(), normal.toImage());
    EXPECT_EQ(star.pixmap(QSize(32, 32), QIcon::Active).toImage(), normal.toImage());
}

TEST_F(PictureTest, WindowPictureOffersTheSizesOfAWindowIcon)
{
    const QList<QSize> expected = {QSize(16, 16), QSize(32, 32), QSize(48, 48)};
    EXPECT_EQ(WindowPicture(QStringLiteral(":/lifering")).availableSizes(), expected);
    EXPECT_TRUE(Picture(QStringLiteral(":/lifering")).availableSizes().isEmpty());
    for (const QSize size : expected)
        EXPECT_EQ(WindowPicture(QStringLiteral(":/lifering")).pixmap(size).size(), size);
}

TEST_F(PictureTest, AMissingResourceDrawsNothing)
{
    const QIcon missing = Picture(QStringLiteral(":/nosuch"));
    EXPECT_TRUE(missing.pixmap(QSize(48, 48)).isNull());
    EXPECT_TRUE(missing.actualSize(QSize(48, 48)).isEmpty());
}

}  // namespace

namespace {

TEST_F(PictureTest, ADeferredIconIsMadeWhenFirstDrawnAndOnceForAllItsCopies)
{
    int made = 0;
    // The function captures the counter by reference, so the counter is declared before the icons
    // and outlives them.
    const QIcon deferred = DeferredIcon([&] {
        ++made;
        return Picture(QStringLiteral(":/star"));
    });
    // Copied before anything is drawn: the drawing through the copy must also serve the original,
    // which keeps the count at 1.
    const QIcon copy = deferred;
    EXPECT_FALSE(deferred.isNull());
    EXPECT_EQ(made, 0);

    const QImage drawn = copy.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(drawn, Picture(QStringLiteral(":/star")).pixmap(QSize(32, 32)).toImage());
    EXPECT_EQ(deferred.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(deferred.pixmap(QSize(32, 32)).toImage(), drawn);
    EXPECT_EQ(made, 1);
}

}  // namespace
