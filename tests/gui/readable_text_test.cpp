// Every text readable, measured on the real widgets with the installed faces:
// the layout's captions and the catalogue's prices, warranties and notices
// fit the cells they were drawn for; every control of every page shows whole;
// a list scrolls only when there is something to scroll to; Qt's own dialog
// texts are Chinese; emoji come in colour.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/qt_main_window.h"
#include "logic/product_selection.h"
#include "model/category_table.h"
#include "qt/layout_font.h"
#include "qt/list_view.h"
#include "qt/message_box.h"
#include "qt/save_dialog.h"
#include "qt/tab_control.h"
#include "ui/main_window_layout.h"

namespace quotexa::gui_test {
namespace {

// ---- how much room a control gives a text, and how much the text takes ----

struct Room {
    double needed;     // pixels the text takes
    double available;  // pixels the control shows it in
};

// A label shows the ink of its caption, which may end before the caption's
// advance does (a full-width stop) or start before its pen position.
Room LabelRoom(QLabel& label, const QString& text) {
    label.setText(text);
    const QFontMetricsF metrics(label.font());
    const double advance = metrics.horizontalAdvance(text);
    const QRectF ink = metrics.boundingRect(text);
    double available = label.contentsRect().width() - 2 * label.margin();
    if (label.alignment() & Qt::AlignHCenter) {
        // Centred by its advance: the ink that overhangs one side counts twice.
        const double overhang = std::max({0.0, -ink.left(), ink.right() - advance});
        return {advance + 2 * overhang, available};
    }
    // Qt indents a caption on the side it is aligned to; with no indent set,
    // by half an x after a frame.
    const int indent = label.indent() >= 0 ? label.indent()
                       : label.frameWidth() > 0
                           ? QFontMetrics(label.font()).horizontalAdvance(QLatin1Char('x')) / 2
                           : 0;
    available -= indent;
    return {ink.right(), available};
}

int CursorX(const QLineEdit& box) {
    return box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// A box too narrow for its text scrolls it as the cursor moves: the cursor
// then travels less than the text's width from its first character to past
// its last. The box lays the text out as it paints.
Room LineEditRoom(QLineEdit& box, const QString& text) {
    box.setText(text);
    box.setCursorPosition(0);
    box.repaint();
    const int start = CursorX(box);
    box.setCursorPosition(static_cast<int>(text.size()));
    box.repaint();
    const int end = CursorX(box);
    // Both cursor places are whole pixels.
    return {std::round(QFontMetricsF(box.font()).horizontalAdvance(text)),
            static_cast<double>(end - start + 1)};
}

// The style elides a cell's text that needs more than the visible part of
// its column.
Room CellRoom(ListView& list, int column, const QString& text) {
    if (list.ItemCount() == 0) list.InsertItem();
    list.SetItemText(0, column, text.toStdString());
    const QModelIndex cell = list.model()->index(0, column);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    const int needed = list.itemDelegate()->sizeHint(option, cell).width();
    const int left = list.columnViewportPosition(column);
    const int shown = std::min(left + list.columnWidth(column), list.viewport()->width()) - left;
    return {static_cast<double>(needed), static_cast<double>(shown)};
}

Room ButtonRoom(QPushButton& button, const QString& text) {
    button.setText(text);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return {QFontMetricsF(button.font()).horizontalAdvance(text),
            static_cast<double>(contents.width())};
}

Room RoomFor(QWidget* widget, int column, const QString& text) {
    if (auto* list = dynamic_cast<ListView*>(widget)) return CellRoom(*list, column, text);
    if (auto* box = dynamic_cast<QLineEdit*>(widget)) return LineEditRoom(*box, text);
    if (auto* label = dynamic_cast<QLabel*>(widget)) return LabelRoom(*label, text);
    if (auto* button = dynamic_cast<QPushButton*>(widget)) return ButtonRoom(*button, text);
    ADD_FAILURE() << "no way to measure " << widget->metaObject()->className();
    return {0, 0};
}

// ---- the window ----

class ReadableTextTest : public ::testing::Test {
protected:
    QWidget* Widget(std::string_view name) { return main.windows().Widget(MainControl(name)); }

    // Unlocks the page and makes it the current one, its controls on show.
    void ShowPage(int page) {
        main.windows().SetPageDisabled(MainControl(main_window::kTabControl), page, false);
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }

    QtMainWindow main{GuiTestVendor(), QtMainWindow::Events::RecordedOnly};
    TabControl* tabs = main.Get<TabControl>(main_window::kTabControl);
    const WindowDef layout = BuildMainWindowLayout(GuiTestVendor());
};

struct TextCase {
    std::string control;
    std::string text;
    int column = -1;  // a list's column; -1 for the control's own text
};

// The texts the layout was drawn for, at the layout's font heights: seven
// characters of price, a profit of -1482.5, warranties of four half-width
// characters (two ideographs: four ideographs are 52 px at 13 px, more than
// the grid's 40-pixel cell), the notices on their pages, totals, capitals.
std::vector<TextCase> TextCases() {
    const std::string price = "2399.00";
    const std::string warranty = "三年";
    std::vector<TextCase> cases = {
        {std::string(main_window::kProfitBox), "-1482.5"},
        {std::string(main_window::kChannelTotalBox), "99999.00"},
        {std::string(main_window::kRetailTotalBox), "99999.00"},
        {std::string(main_window::kChannelCapitalsLabel), "玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {std::string(main_window::kRetailCapitalsLabel), "玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {"主板标签1", std::string(kBoardIntegratedGraphicsNotice)},
        {"主板标签1", std::string(kBoardDisplayConnectorNotice)},
        {"主板标签1", std::string(kBoardNoGraphicsNotice)},
        {"CPU标签", std::string(kCpuIntegratedGraphicsNotice)},
        {std::string(main_window::kPlatformList), "Intel LGA1851", 0},
    };
    for (const CategoryInfo& info : CategoryTable) {
        cases.push_back({std::string(info.productList), price, 0});
        cases.push_back({std::string(info.productList), warranty, 2});
        cases.push_back({std::string(info.channelPriceLabel), price});
        cases.push_back({std::string(info.warrantyLabel), warranty});
        cases.push_back({std::string(info.retailPriceBox), price});
        cases.push_back({std::string(info.quantityBox), "100"});
    }
    return cases;
}

TEST_F(ReadableTextTest, CatalogueTextsFitTheirCellsAtTheLayoutsFontHeights) {
    for (const TextCase& textCase : TextCases()) {
        SCOPED_TRACE(textCase.control + " \"" + textCase.text + "\"");
        QWidget* widget = Widget(textCase.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->font().families(), LayoutFontFamilies());
        const ControlDef* def = layout.Find(textCase.control);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(widget->font().pixelSize(), def->fontHeight);
        const Room room = RoomFor(widget, textCase.column, QString::fromStdString(textCase.text));
        EXPECT_LE(room.needed, room.available) << "at " << widget->font().pixelSize() << " px";
    }
}

// A cell's text as the list draws it, at the size its column lets it show
// whole (the delegate fits the text to the cell's rectangle).
Room DrawnCellRoom(ListView& list, int column, const QString& text) {
    if (list.ItemCount() == 0) list.InsertItem();
    list.SetItemText(0, column, text.toStdString());
    const QModelIndex cell = list.model()->index(0, column);
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    option.widget = &list;
    option.rect = list.visualRect(cell);
    const int needed = list.itemDelegate()->sizeHint(option, cell).width();
    return {static_cast<double>(needed), static_cast<double>(option.rect.width())};
}

// Texts longer than the layout's cells were drawn for (four-ideograph
// warranties in the grid's 40-pixel cells and the lists' warranty columns)
// show whole a few pixels smaller; a text that would need less than the
// smallest height keeps the layout's and is cut off; a text that fits gets
// the layout's height back.
TEST_F(ReadableTextTest, LongerCatalogueTextsAreDrawnSmallerToShowWhole) {
    const QString longer = QStringLiteral("终身保固");
    const std::string tooLong = "终身保固终身保固终身保固";
    for (const CategoryInfo& info : CategoryTable) {
        SCOPED_TRACE(std::string(info.warrantyLabel));
        ShowPage(info.pageIndex);
        auto* label = dynamic_cast<QLabel*>(Widget(info.warrantyLabel));
        ASSERT_NE(label, nullptr);
        const int layoutHeight = layout.Find(info.warrantyLabel)->fontHeight;
        const ControlRef warranty = MainControl(info.warrantyLabel);

        main.windows().SetText(warranty, longer.toStdString());
        EXPECT_LT(label->font().pixelSize(), layoutHeight);
        EXPECT_GE(label->font().pixelSize(), kSmallestFittedHeight);
        EXPECT_EQ(label->font().families(), LayoutFontFamilies());
        const Room fitted = LabelRoom(*label, longer);
        EXPECT_LE(fitted.needed, fitted.available) << "at " << label->font().pixelSize() << " px";

        main.windows().SetText(warranty, tooLong);
        EXPECT_EQ(label->font().pixelSize(), layoutHeight);
        main.windows().SetText(warranty, "三年");
        EXPECT_EQ(label->font().pixelSize(), layoutHeight);
        EXPECT_EQ(label->text(), QStringLiteral("三年"));

        auto* list = dynamic_cast<ListView*>(Widget(info.productList));
        ASSERT_NE(list, nullptr);
        const Room layoutCell = CellRoom(*list, 2, longer);
        EXPECT_GT(layoutCell.needed, layoutCell.available) << "the case needs a longer text";
        const Room drawnCell = DrawnCellRoom(*list, 2, longer);
        EXPECT_LE(drawnCell.needed, drawnCell.available);
        const Room shortCell = DrawnCellRoom(*list, 2, QStringLiteral("三年"));
        EXPECT_EQ(shortCell.needed, CellRoom(*list, 2, QStringLiteral("三年")).needed)
            << "a text that fits keeps the list's height";
    }
}

// The captions the layout gives its labels and buttons, each in its own control.
TEST_F(ReadableTextTest, LayoutCaptionsFitTheirControls) {
    std::set<std::string> measured;
    for (const ControlDef& def : layout.controls) {
        const bool captioned = def.kind == ControlKind::Label ||
                               def.kind == ControlKind::TransparentLabel ||
                               def.kind == ControlKind::Button;
        if (!captioned || def.text.empty()) continue;
        SCOPED_TRACE(def.name + " \"" + def.text + "\"");
        QWidget* widget = Widget(def.name);
        ASSERT_NE(widget, nullptr);
        const Room room = RoomFor(widget, -1, QString::fromStdString(def.text));
        EXPECT_LE(room.needed, room.available) << "at " << widget->font().pixelSize() << " px";
        measured.insert(def.name);
    }
    // The grid's captions, the export buttons and the platform page's notice among them.
    for (const char* name : {"标签b13", "标签b14", "标签21", "标签b15", "标签b6", "保存渠道价",
                             "最新通知", "说明", "标签8"}) {
        EXPECT_TRUE(measured.contains(name)) << name;
    }
}

// ---- the page area ----

// The part of the widget that its parents leave on show, in its own
// coordinates: a child shows only inside each of its ancestors.
QRect UnclippedPart(const QWidget& widget) {
    QRect part = widget.rect();
    QPoint origin;  // the widget's origin in the ancestor's coordinates
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget() != nullptr;
         child = child->parentWidget()) {
        origin += child->pos();
        part &= child->parentWidget()->rect().translated(-origin);
    }
    return part;
}

TEST_F(ReadableTextTest, EveryControlOfEveryPageShowsWholeBelowTheStrip) {
    ASSERT_NE(tabs, nullptr);
    const QRect strip = tabs->tabBar()->geometry();
    const QRect pageArea = tabs->PageArea();
    EXPECT_EQ(pageArea.top(), strip.bottom() + 1);
    int checked = 0;
    for (const ControlDef& def : layout.controls) {
        if (def.page == ControlDef::kOnWindow) continue;
        QWidget* widget = Widget(def.name);
        if (widget == nullptr) continue;  // the file dialog has none
        SCOPED_TRACE(def.name);
        // Placed relative to the tab control, strip included.
        EXPECT_EQ(widget->parentWidget(), tabs);
        EXPECT_EQ(widget->geometry(),
                  QRect(def.rect.left, def.rect.top, def.rect.width, def.rect.height));
        EXPECT_TRUE(pageArea.contains(widget->geometry()));
        EXPECT_FALSE(widget->geometry().intersects(strip)) << "over the page titles";
        EXPECT_EQ(UnclippedPart(*widget), widget->rect()) << "cut off";
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

bool IsNoticeRed(QColor colour) {
    return colour.red() > 150 && colour.green() < 110 && colour.blue() < 110;
}

// The frame keeps the layout's size and draws no line through a control that
// reaches across it: the CPU page's notice ends six pixels below the frame,
// over the top edge of the grid's header row, and shows over that edge too.
TEST_F(ReadableTextTest, TheCpuNoticeShowsOverTheFramesAndTheGridHeadersEdges) {
    ShowPage(Info(ComponentCategory::Cpu).pageIndex);
    QWidget* notice = Widget("CPU标签");
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->isVisible());
    const QRect area = notice->geometry();
    EXPECT_EQ(tabs->PageArea().bottom(), area.bottom());

    const QImage empty = tabs->grab().toImage();
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(empty.pixel(x, y));
    }
    EXPECT_EQ(colours.size(), 1u) << "the empty notice's area shows a line";
    // Beside the notice, the frame's lower edge is where the layout put it.
    std::set<QRgb> beside;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        beside.insert(empty.pixel(area.right() + 8, y));
    }
    EXPECT_GT(beside.size(), 1u) << "no frame edge beside the notice";

    main.windows().SetText(MainControl("CPU标签"), kCpuIntegratedGraphicsNotice);
    QWidget* header = Widget("型号b");
    ASSERT_NE(header, nullptr);
    const QImage window = main.windows().Window(WindowId::MainWindow)->grab().toImage();
    const int edge = header->geometry().top();
    int strokes = 0;
    for (int x = header->geometry().left(); x <= header->geometry().right(); ++x) {
        if (IsNoticeRed(window.pixelColor(x, edge))) ++strokes;
    }
    EXPECT_GT(strokes, 0) << "the header's edge is drawn over the notice";
}

// ---- scroll bars and the lists' font ----

TEST_F(ReadableTextTest, ListsScrollOnlyWhenThereIsSomethingToScrollTo) {
    int lists = 0;
    for (const ControlDef& def : layout.controls) {
        if (def.kind != ControlKind::ListView) continue;
        SCOPED_TRACE(def.name);
        auto* list = main.Get<ListView>(def.name);
        ASSERT_NE(list, nullptr);
        ShowPage(def.page);
        ASSERT_TRUE(list->isVisible());
        // Every list at the lists' height, the CPU page's fixed notice too.
        EXPECT_EQ(list->font().pixelSize(), 16);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
        ++lists;
        if (!list->isEnabled()) continue;

        // More rows than the list shows: a vertical bar, and still nothing
        // to scroll to sideways.
        for (int row = 0; row < 30; ++row) {
            const int item = list->InsertItem();
            for (int column = 0; column < list->model()->columnCount(); ++column) {
                list->SetItemText(item, column, "2399.00");
            }
        }
        EXPECT_TRUE(WaitUntil([list] { return list->verticalScrollBar()->isVisible(); }));
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        list->DeleteAllItems();
    }
    EXPECT_EQ(lists, 1 + 11 + 12 + 1);  // platforms, brands, products, the CPU's notice
}

TEST_F(ReadableTextTest, PlatformDescriptionShowsAScrollBarOnlyForALongText) {
    auto* box = main.Get<QPlainTextEdit>(main_window::kPlatformDescriptionBox);
    ASSERT_NE(box, nullptr);
    main.windows().SetText(MainControl(main_window::kPlatformDescriptionBox),
                           "英特尔第12/13/14代酷睿处理器，支持DDR4与DDR5内存");
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->verticalScrollBar()->isVisible());

    std::string longText;
    for (int line = 0; line < 20; ++line) longText += "第" + std::to_string(line) + "行\r\n";
    main.windows().SetText(MainControl(main_window::kPlatformDescriptionBox), longText);
    EXPECT_TRUE(WaitUntil([box] { return box->verticalScrollBar()->isVisible(); }));
}

// ---- colour emoji ----

// The faces Qt draws the text with, in the widget's font.
QStringList FacesOf(const QWidget& widget, const QString& text) {
    QTextLayout layout(text, widget.font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns()) faces << run.rawFont().familyName();
    return faces;
}

// Pixels that neither black text, greys nor the lists' green can make: the
// yellow of a face emoji.
int YellowPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() > 150 && colour.blue() < 120) ++count;
        }
    }
    return count;
}

TEST_F(ReadableTextTest, EmojiInListsAndLabelsComeInColour) {
    ASSERT_FALSE(EmojiFontFamily().isEmpty()) << "no colour emoji face is installed";
    const QString emoji = QString::fromUtf8("🙂");
    const QString text = QString::fromUtf8("Intel ") + emoji;

    auto* platforms = main.Get<ListView>(main_window::kPlatformList);
    ASSERT_NE(platforms, nullptr);
    const int item = platforms->InsertItem();
    platforms->SetItemText(item, 0, text.toStdString());
    EXPECT_EQ(FacesOf(*platforms, emoji), QStringList{EmojiFontFamily()});
    const QRect cell = platforms->visualRect(platforms->model()->index(item, 0));
    EXPECT_GT(YellowPixels(platforms->viewport()->grab().toImage(), cell), 20);

    auto* model = main.Get<QLabel>(Info(ComponentCategory::Motherboard).modelLabel);
    ASSERT_NE(model, nullptr);
    model->setText(text);
    EXPECT_EQ(FacesOf(*model, emoji), QStringList{EmojiFontFamily()});
    EXPECT_GT(YellowPixels(model->grab().toImage(), model->rect()), 20);
}

// ---- Qt's dialogs in Chinese ----

std::vector<QString> ButtonTexts(const QWidget& dialog) {
    std::vector<QString> texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) texts.push_back(button->text());
    }
    return texts;
}

bool AnyContains(const std::vector<QString>& texts, const char* part) {
    return std::any_of(texts.begin(), texts.end(), [part](const QString& text) {
        return text.contains(QString::fromUtf8(part));
    });
}

// Buttons of Qt's own making speak Chinese: none is left in English.
void ExpectChineseButtons(const std::vector<QString>& texts,
                          const std::vector<const char*>& expected) {
    for (const char* text : expected) {
        EXPECT_TRUE(AnyContains(texts, text)) << text << " in " << texts.size() << " buttons";
    }
    for (const char* english : {"OK", "Save", "Cancel", "Yes", "No"}) {
        EXPECT_FALSE(AnyContains(texts, english)) << english;
    }
}

TEST(QtChineseTest, TheSaveDialogAndItsQuestionsSpeakChinese) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile existing(folder.filePath("电脑配置单.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    const SaveDialogSettings settings = {"请选择保存位置及路径",
                                         {{"文本文件(*.txt)", "*.txt"}},
                                         "txt",
                                         folder.path().toStdString(),
                                         "电脑配置单"};
    const std::unique_ptr<SaveFileDialog> dialog = BuildSaveDialog(settings);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The program's own texts stay as they are.
    EXPECT_EQ(dialog->windowTitle(), "请选择保存位置及路径");
    ExpectChineseButtons(ButtonTexts(*dialog), {"保存", "取消"});

    // Whatever box the dialog asks with, its buttons are read and the first
    // answer is given.
    std::vector<QString> asked;
    QString question;
    const auto answerNextQuestion = [&](QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [&, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            asked = ButtonTexts(*box);
            question = box->text();
            box->button(answer)->click();
        });
    };

    answerNextQuestion(QMessageBox::No);
    dialog->selectFile("电脑配置单");
    static_cast<QDialog*>(dialog.get())->accept();  // as the dialog's save button does
    ExpectChineseButtons(asked, {"是", "否"});
    EXPECT_FALSE(question.contains("already exists")) << question.toStdString();
    EXPECT_TRUE(dialog->isVisible()) << "the answer no keeps the dialog open";

    answerNextQuestion(QMessageBox::Ok);
    dialog->selectFile("没有/电脑配置单");
    static_cast<QDialog*>(dialog.get())->accept();
    ExpectChineseButtons(asked, {"确定"});
    EXPECT_TRUE(question.endsWith(QString::fromUtf8(kMissingFolderText)));
    dialog->reject();
}

TEST(QtChineseTest, MessageBoxesSayOkInChineseAndKeepTheProgramsTexts) {
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"复制成功，可将清单粘贴到记事本。", "复制成功"},
        // Texts Qt translates stay the program's own.
        {"Cancel", "OK"},
    };
    for (const auto& [text, title] : messages) {
        SCOPED_TRACE(text);
        const std::unique_ptr<QMessageBox> box = BuildMessageBox(text, title);
        box->show();
        EXPECT_EQ(box->text().toStdString(), text);
        EXPECT_EQ(box->windowTitle().toStdString(), title);
        ExpectChineseButtons(ButtonTexts(*box), {"确定"});
        box->close();
    }
}

}  // namespace
}  // namespace quotexa::gui_test
