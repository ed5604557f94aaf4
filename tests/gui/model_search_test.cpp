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
#include "support/fault_proxy.h"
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

    // Each load from now on goes through a proxy that holds the catalogue's
    // answer; true once one is held (the GUI thread runs meanwhile).
    void LoadThrough(const test_support::FaultProxy& proxy) {
        main_->SetCatalogue(server().host, proxy.Port());
    }
    static bool Held(const test_support::FaultProxy& proxy) {
        return WaitUntil([&] { return proxy.WaitUntilHolding(std::chrono::milliseconds(0)); });
    }
    void SearchFor(const QString& typed) {
        Key(Qt::Key_F, Qt::ControlModifier);
        Type(typed);
        Key(Qt::Key_Return);
    }
    std::vector<std::string> Models() {
        auto* list = main_->Get<ListView>(kGraphics.productList);
        std::vector<std::string> models;
        for (int item = 0; item < list->ItemCount(); ++item) {
            models.push_back(list->GetItemText(item, 1));
        }
        return models;
    }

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

// A brand pick by mouse and a search from the keyboard while it loads, with
// the catalogue's answers let go in either order: the list ends with the
// search's results, never shows the brand's meanwhile, and the brand list
// comes back once the results are in.
TEST_F(ModelSearchKeysTest, ASearchOvertakesABrandLoadInEitherOrderOfFinishing) {
    using test_support::FaultProxy;
    const std::vector<std::string> found = {"iGame GeForce RTX 4060 Ultra W OC 8G",
                                            "DUAL RTX 4060 O8G"};
    auto* brands = main_->Get<ListView>(kGraphics.brandList);
    for (const bool brandEndsFirst : {true, false}) {
        SCOPED_TRACE(brandEndsFirst ? "the brand's load ends first" : "the search ends first");
        FaultProxy brandLoad(server().host, server().port, FaultProxy::Mode::HoldResults);
        FaultProxy search(server().host, server().port, FaultProxy::Mode::HoldResults);
        LoadThrough(brandLoad);
        ClickItem(brands, brandEndsFirst ? 0 : 1);
        ASSERT_TRUE(Held(brandLoad));
        LoadThrough(search);
        SearchFor("4060");
        ASSERT_TRUE(Held(search));
        const std::vector<std::string> before = Models();

        (brandEndsFirst ? brandLoad : search).Release();
        ASSERT_TRUE(WaitUntil([&] { return main_->windows().RunningWorkers() <= 1; }));
        EXPECT_EQ(Models(), brandEndsFirst ? before : found);
        if (brandEndsFirst) {
            EXPECT_FALSE(brands->isEnabled()) << "back while the search was still out";
        }
        (brandEndsFirst ? search : brandLoad).Release();
        ASSERT_TRUE(main_->WaitForWorkers());
        QCoreApplication::processEvents();
        EXPECT_EQ(Models(), found);
        EXPECT_TRUE(brands->isEnabled());
    }
}

// Digits typed into a retail-price box while a search runs go into the box,
// not to the list's type-to-find: the results land without the keyboard.
TEST_F(ModelSearchKeysTest, TypingElsewhereWhileASearchRunsKeepsTheKeyboard) {
    test_support::FaultProxy held(server().host, server().port,
                                  test_support::FaultProxy::Mode::HoldResults);
    LoadThrough(held);
    SearchFor("4060");
    ASSERT_TRUE(Held(held));
    auto* retail = main_->Get<QLineEdit>(kGraphics.retailPriceBox);
    Click(retail);
    ASSERT_EQ(QApplication::focusWidget(), retail);
    Type("12");
    held.Release();
    ASSERT_TRUE(main_->WaitForWorkers());
    QCoreApplication::processEvents();
    Type("34");
    EXPECT_EQ(Models().size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), retail);
    EXPECT_EQ(retail->text(), "1234");
    EXPECT_EQ(main_->windows().GetText(MainControl(kGraphics.modelLabel)), "")
        << "no product was picked by the digits";
}

// Leaving the page closes its search box: it is not open over the list when
// the page comes back, and the keyboard stays where the user put it.
TEST_F(ModelSearchKeysTest, LeavingThePageClosesItsSearchBox) {
    auto* tabs = main_->Get<TabControl>(main_window::kTabControl);
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(Box()->isVisible());
    Type("rtx");
    ClickTab(tabs, Info(ComponentCategory::Memory).pageIndex);
    ClickTab(tabs, kGraphics.pageIndex);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(main_->Get<ListView>(kGraphics.productList)->ItemCount(), 0)
        << "leaving the page searches nothing";
    // The box opens again as ever.
    Key(Qt::Key_F3);
    EXPECT_TRUE(Box()->isVisible());
}

}  // namespace
}  // namespace quotexa::gui_test
