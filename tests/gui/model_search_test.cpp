// Model search from the keyboard alone on the real main window, against the
// run's catalogue: Ctrl+F (or F3) opens the page's box, Enter searches, the
// arrow keys pick through the results, Esc closes the box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "db/catalogue_test_server.h"
#include "gui/qt_main_window.h"
#include "gui/user_input.h"
#include "ui/main_window_layout.h"

namespace quotexa::gui_test {
namespace {

const CategoryInfo& kGraphics = Info(ComponentCategory::GraphicsCard);

class ModelSearchKeysTest : public test_support::CatalogueServerTest {
protected:
    void SetUp() override {
        CatalogueServerTest::SetUp();
        if (HasFatalFailure()) return;
        main_ = std::make_unique<QtMainWindow>();
        ASSERT_TRUE(main_->StartUpAgainst(server().host, server().port))
            << "the start-up loaders did not end";
        QWidget* window = main_->windows().Window(WindowId::MainWindow);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ClickTab(main_->Get<TabControl>(main_window::kTabControl), kGraphics.pageIndex);
    }
    void TearDown() override { main_.reset(); }

    QLineEdit* Box() {
        return main_->Get<QLineEdit>(main_window::ModelSearchBox(ComponentCategory::GraphicsCard));
    }
    // Keys go where the keyboard focus is, as the user's do.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) target = main_->windows().Window(WindowId::MainWindow);
        QTest::keyClick(target, key, modifiers);
    }
    void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    std::unique_ptr<QtMainWindow> main_;
};

TEST_F(ModelSearchKeysTest, CtrlFTypeEnterThenArrowsPickThroughTheResults) {
    ASSERT_FALSE(Box()->isVisible());
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Box()->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), Box());
    Type("4060");
    Key(Qt::Key_Return);
    ASSERT_TRUE(main_->WaitForWorkers());
    QCoreApplication::processEvents();

    auto* results = main_->Get<ListView>(kGraphics.productList);
    ASSERT_EQ(results->ItemCount(), 2);
    EXPECT_EQ(results->GetItemText(0, 1), "iGame GeForce RTX 4060 Ultra W OC 8G");
    EXPECT_EQ(results->GetItemText(1, 1), "DUAL RTX 4060 O8G");
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), results);

    // Each arrow key is a pick.
    Key(Qt::Key_Down);
    EXPECT_EQ(main_->windows().GetText(MainControl(kGraphics.modelLabel)),
              "iGame GeForce RTX 4060 Ultra W OC 8G");
    Key(Qt::Key_Down);
    EXPECT_EQ(main_->windows().GetText(MainControl(kGraphics.modelLabel)), "DUAL RTX 4060 O8G");
    EXPECT_EQ(main_->windows().GetText(MainControl(kGraphics.channelPriceLabel)), "2699.00");
}

TEST_F(ModelSearchKeysTest, F3OpensTheBoxAndEscClosesIt) {
    Key(Qt::Key_F3);
    ASSERT_TRUE(Box()->isVisible());
    Type("rtx");
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), main_->Get<ListView>(kGraphics.productList));
    EXPECT_EQ(main_->Get<ListView>(kGraphics.productList)->ItemCount(), 0)
        << "Esc searches nothing";
}

}  // namespace
}  // namespace quotexa::gui_test
