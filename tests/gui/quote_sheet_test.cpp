// The customer's quote sheet through the real main window: the PDF read back
// with poppler (its texts are real text), the picture on the clipboard, the
// print preview, and what a bad save leaves behind.
#include "logic/quote_sheet.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "gui/qt_main_window.h"
#include "gui/user_input.h"
#include "logic/export_commands.h"
#include "model/category_table.h"
#include "qt/layout_font.h"
#include "qt/list_view.h"
#include "qt/pdf_text_map.h"
#include "qt/quote_sheet_view.h"
#include "support/failing_targets.h"
#include "support/file_bytes.h"
#include "ui/main_window_layout.h"

namespace quotexa::gui_test {
namespace {

namespace fs = std::filesystem;

// The output of a command, or nothing when it failed.
std::optional<std::string> CommandOutput(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, got);
    }
    if (::pclose(pipe) != 0) return std::nullopt;
    return output;
}

class QuoteSheetTest : public ::testing::Test {
protected:
    QuoteSheetTest() {
        char pattern[] = "/tmp/quotexa-gui-sheet-XXXXXX";
        folder_ = mkdtemp(pattern);
        // Two rows as picks leave them, the user's quantities and prices,
        // one retail price that is no number and a row with only a price.
        windows.SetText(MainControl("主板型号"), "PRIME B760M-A D4");
        windows.SetText(MainControl("主板价格"), "899");
        windows.SetText(MainControl("主板保修"), "三年");
        windows.SetText(MainControl("显卡型号"), "DUAL RTX 4060 O8G");
        windows.SetText(MainControl("显卡价格"), "2399.00");
        windows.SetText(MainControl("显卡保修"), "三年");
        TypeOver(main.Get<QWidget>("主板数量"), "2");
        TypeOver(main.Get<QWidget>("主板价格1"), "950");
        TypeOver(main.Get<QWidget>("显卡价格1"), "abc");
        TypeOver(main.Get<QWidget>("内存价格1"), "310.5");
    }
    ~QuoteSheetTest() override { fs::remove_all(folder_); }

    void Press(std::string_view button) { Click(main.Get<QWidget>(button)); }
    fs::path Path(const std::string& name) const { return folder_ / name; }

    QtMainWindow main;
    QtWindowSystem& windows = main.windows();

private:
    fs::path folder_;
};

TEST_F(QuoteSheetTest, PdfHoldsTheCustomersFiguresAsTextAndNoCostOrMargin) {
    ASSERT_EQ(windows.GetText(MainControl("合计1")), "2210.5");
    const fs::path pdf = Path("报价单.pdf");
    windows.Dialogs().QueueSaveDialogAnswer(pdf.string());
    Press(main_window::kSaveSheetButton);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_TRUE(windows.Dialogs().MessageBoxes().empty()) << "a saved sheet shows no message";
    const auto settings = windows.Dialogs().LastSaveDialogSettings();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->defaultExtension, "pdf");
    EXPECT_TRUE(settings->proposedName.starts_with("报价单")) << settings->proposedName;

    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_TRUE(text.has_value()) << "pdftotext could not read the sheet";
    for (const char* shown :
         {"Marrowind", "020-38881234", "报价单", "PRIME B760M-A D4", "DUAL RTX 4060 O8G", "950",
          "1900", "abc", "310.5", "2210.5", "贰仟贰佰壹拾元零伍角整", "该报价不含税"}) {
        EXPECT_NE(text->find(shown), std::string::npos) << shown << " is not in\n" << *text;
    }
    // The channel prices, the channel total and the profit stay off the
    // customer's copy.
    for (const std::string& hidden :
         {std::string("899"), std::string("2399"), windows.GetText(MainControl("合计")),
          windows.GetText(MainControl("利润"))}) {
        EXPECT_EQ(text->find(hidden), std::string::npos) << hidden << " is on the sheet";
    }
    // The fonts travel with the file.
    const std::optional<std::string> fonts = CommandOutput("pdffonts '" + pdf.string() + "'");
    ASSERT_TRUE(fonts.has_value());
    EXPECT_NE(fonts->find("yes"), std::string::npos) << *fonts;
}

// Tax and rounding chosen with real input in their window (Ctrl+T), read
// back from the PDF: the lines under the total, the amount due in capitals,
// the note; the window's own totals unchanged.
TEST_F(QuoteSheetTest, ATaxedAndRoundedSheetShowsTheTaxTheDiscountAndTheAmountDue) {
    QWidget* mainWindow = windows.Window(WindowId::MainWindow);
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
    QTest::keyClick(mainWindow, Qt::Key_T, Qt::ControlModifier);
    ASSERT_NE(windows.Window(WindowId::SheetTermsWindow), nullptr) << "Ctrl+T opened nothing";
    ClickItem(main.Get<ListView>("含税列表框", WindowId::SheetTermsWindow), 4);  // 含税 13%
    ClickItem(main.Get<ListView>("抹零列表框", WindowId::SheetTermsWindow), 1);  // 抹零到十元
    Click(main.Get<QWidget>("报价单选项确定按钮", WindowId::SheetTermsWindow));
    ASSERT_EQ(windows.Window(WindowId::SheetTermsWindow), nullptr);

    const fs::path pdf = Path("含税.pdf");
    windows.Dialogs().QueueSaveDialogAnswer(pdf.string());
    Press(main_window::kSaveSheetButton);
    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_TRUE(text.has_value()) << "pdftotext could not read the sheet";
    // 2210.50 + 13 % (287.365 → 287.37) = 2497.87, down to the ten: 2490.
    for (const char* shown :
         {"不含税合计：￥2210.50", "税额（13%）：￥287.37", "含税合计：￥2497.87", "优惠：￥7.87",
          "应付：￥2490", "贰仟肆佰玖拾元整", "该报价含税（税率13%）"}) {
        EXPECT_NE(text->find(shown), std::string::npos) << shown << " is not in\n" << *text;
    }
    EXPECT_EQ(windows.GetText(MainControl("合计1")), "2210.5");
}

TEST_F(QuoteSheetTest, AFailedSaveSaysSoAndLeavesTheOldFileAndCancellingWritesNothing) {
    const fs::path old = Path("old.pdf");
    std::ofstream(old, std::ios::binary) << "the earlier sheet";
    // A folder where the file should go: it cannot be replaced by a file.
    const fs::path folder = Path("a folder.pdf");
    fs::create_directory(folder);
    windows.Dialogs().QueueSaveDialogAnswer(folder.string());
    windows.Dialogs().QueueMessageBoxAnswer();
    Press(main_window::kSaveSheetButton);
    ASSERT_EQ(windows.Dialogs().MessageBoxes().size(), 1u);
    EXPECT_EQ(windows.Dialogs().MessageBoxes()[0].text, kSaveFailedText);
    EXPECT_TRUE(fs::is_directory(folder));

    windows.Dialogs().QueueSaveDialogAnswer(std::nullopt);
    Press(main_window::kSaveSheetButton);
    EXPECT_EQ(windows.Dialogs().MessageBoxes().size(), 1u);
    EXPECT_EQ(test_support::ReadFileBytes(old), "the earlier sheet");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Path(""))) ++files;
    EXPECT_EQ(files, 2u) << "only the old file and the folder";
}

// A model with an emoji, picked into the window and saved through the save
// dialog, is on the saved sheet whole.
TEST_F(QuoteSheetTest, AModelWithAnEmojiIsSavedOnTheSheetWhole) {
    const std::string model = "先锋 DVR-221CHV 🙂 静音版";
    windows.SetText(MainControl("光驱型号"), model);
    const fs::path pdf = Path("表情.pdf");
    windows.Dialogs().QueueSaveDialogAnswer(pdf.string());
    Press(main_window::kSaveSheetButton);
    EXPECT_TRUE(windows.Dialogs().MessageBoxes().empty());
    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_TRUE(text.has_value()) << "pdftotext could not read the sheet";
    EXPECT_NE(text->find(model), std::string::npos) << *text;
    EXPECT_NE(text->find("PRIME B760M-A D4"), std::string::npos) << *text;
}

// Twelve model names of 64 KB each (a catalogue with a broken row): each
// wraps within its cell and ends in an ellipsis after a few lines, so the
// sheet is a page or two and is made at once instead of holding the window.
TEST_F(QuoteSheetTest, TwelveVeryLongModelNamesMakeAShortSheetWithEllipses) {
    constexpr std::size_t kNameBytes = 64 * 1024;
    std::vector<std::string> starts;
    for (ComponentCategory category : kAllCategories) {
        starts.push_back("NAME" + std::to_string(100 + RowIndex(category)));
        windows.SetText(MainControl(Info(category).modelLabel),
                        starts.back() + std::string(kNameBytes - starts.back().size(), 'W'));
    }
    const fs::path pdf = Path("long.pdf");
    windows.Dialogs().QueueSaveDialogAnswer(pdf.string());
    const auto pressed = std::chrono::steady_clock::now();
    Press(main_window::kSaveSheetButton);
    // Far above what it takes (a small fraction of a second), far below the
    // tens of seconds of a sheet laid out whole.
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(5));
    EXPECT_TRUE(windows.Dialogs().MessageBoxes().empty());

    const std::optional<std::string> info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    ASSERT_TRUE(info.has_value()) << "pdfinfo could not read the sheet";
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(*info, pages, std::regex(R"(Pages:\s+(\d+))"))) << *info;
    EXPECT_LE(std::stoi(pages[1]), 2) << *info;

    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' -");
    ASSERT_TRUE(text.has_value());
    for (const std::string& start : starts) {
        EXPECT_NE(text->find(start), std::string::npos) << start << " is not on the sheet";
    }
    std::size_t ellipses = 0;
    for (std::size_t at = text->find("…"); at != std::string::npos; at = text->find("…", at + 1)) {
        ++ellipses;
    }
    EXPECT_EQ(ellipses, starts.size()) << *text;
    // The rows of the sheet end, and so does the sheet.
    EXPECT_NE(text->find("该报价不含税"), std::string::npos) << *text;
}

// A quote of twelve long model names, taxed and rounded, on A4 and on the
// paper sizes a print dialog offers: read back, every row is there and
// nothing is drawn outside the printable area (the pages' 15 mm margins).
TEST(QuoteSheetPaper, EveryColumnAndBorderStaysInsideThePrintableArea) {
    QuoteSheet sheet;
    sheet.company = "Marrowind";
    sheet.title = "报价单";
    sheet.number = "QX-T1-20261213-0001";
    for (int row = 0; row < 12; ++row) {
        sheet.rows.push_back({"主 板",
                              "ROW" + std::to_string(row) +
                                  " 华硕 ROG STRIX Z790-A GAMING WIFI D4 吹雪 白色 "
                                  "ATX 主板 支持第14代酷睿 长名称",
                              "三年换新", "12", "1234567.89", "14814814.68"});
    }
    sheet.retailTotal = "177777776.16";
    sheet.retailTotalCapitals = "壹亿柒仟柒佰柒拾柒万柒仟柒佰柒拾陆元壹角陆分";
    sheet.amountLines = {{"不含税合计", "177777776.16"},
                         {"税额（13%）", "23111110.90"},
                         {"含税合计", "200888887.06"},
                         {"优惠", "8.06"}};
    sheet.amountDue = "200888879";
    sheet.amountDueCapitals = "贰亿零捌拾捌万捌仟捌佰柒拾玖元整";
    sheet.taxNote = "该报价含税（税率13%）";
    char pattern[] = "/tmp/quotexa-paper-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    for (const auto& [name, size] :
         {std::pair{"A4", QPageSize::A4}, std::pair{"A5", QPageSize::A5},
          std::pair{"Letter", QPageSize::Letter}, std::pair{"B5", QPageSize::B5}}) {
        SCOPED_TRACE(name);
        const QPageSize paper(size);
        const std::optional<QByteArray> pdf = QuoteSheetPdf(sheet, paper);
        ASSERT_TRUE(pdf.has_value());
        const fs::path file = folder / (std::string(name) + ".pdf");
        std::ofstream(file, std::ios::binary).write(pdf->constData(), pdf->size());

        const std::optional<std::string> text =
            CommandOutput("pdftotext -enc UTF-8 '" + file.string() + "' -");
        ASSERT_TRUE(text.has_value());
        for (int row = 0; row < 12; ++row) {
            EXPECT_NE(text->find("ROW" + std::to_string(row)), std::string::npos) << row;
        }
        EXPECT_NE(text->find("应付：￥200888879"), std::string::npos) << *text;

        // Every page, rendered at 50 dpi: the dark pixels stay inside the margins.
        constexpr int kDpi = 50;
        ASSERT_TRUE(CommandOutput("pdftoppm -r " + std::to_string(kDpi) + " -png '" +
                                  file.string() + "' '" + (folder / name).string() + "'")
                        .has_value());
        const int margin =
            static_cast<int>(15.0 / 25.4 * kDpi) - 2;  // a pixel of rounding each side
        int pages = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string page = entry.path().filename().string();
            if (!page.starts_with(std::string(name) + "-") || entry.path().extension() != ".png") {
                continue;
            }
            ++pages;
            const QImage image(QString::fromStdString(entry.path().string()));
            ASSERT_FALSE(image.isNull()) << page;
            int left = image.width(), right = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) >= 160) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            ASSERT_GE(right, 0) << page << " is blank";
            EXPECT_GE(left, margin) << page;
            EXPECT_LT(right, image.width() - margin) << page;
        }
        EXPECT_GE(pages, 1);
    }
    fs::remove_all(folder);
}

// A one-row sheet of the given model, as a PDF in the folder; its text read
// back by pdftotext and its first page rendered by pdftoppm at kInkDpi.
struct ReadBackSheet {
    std::string text;
    QImage page;
};

constexpr int kInkDpi = 200;

std::optional<ReadBackSheet> ReadBackOneRowSheet(const std::string& model, const fs::path& file) {
    QuoteSheet sheet;
    sheet.company = "Marrowind";
    sheet.title = "报价单";
    sheet.number = "QX-T1-20261213-0002";
    sheet.rows.push_back({"光 驱", model, "一年", "1", "199", "199"});
    sheet.retailTotal = "199";
    sheet.retailTotalCapitals = "壹佰玖拾玖元整";
    sheet.taxNote = "该报价不含税";
    const std::optional<QByteArray> pdf = QuoteSheetPdf(sheet);
    if (!pdf) return std::nullopt;
    std::ofstream(file, std::ios::binary).write(pdf->constData(), pdf->size());
    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + file.string() + "' -");
    fs::path stem = file;
    stem.replace_extension();
    if (!text ||
        !CommandOutput("pdftoppm -r " + std::to_string(kInkDpi) + " -singlefile -f 1 -l 1 -png '" +
                       file.string() + "' '" + stem.string() + "'")) {
        return std::nullopt;
    }
    return ReadBackSheet{*text, QImage(QString::fromStdString(stem.string() + ".png"))};
}

// The page's ink, in pixels of black: a grey pixel counts in part.
int Ink(const QImage& page) {
    long long darkness = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) darkness += 255 - qGray(page.pixel(x, y));
    }
    return static_cast<int>(darkness / 255);
}

// Pixels whose red, green and blue differ: none on a sheet of black text.
int ColouredPixels(const QImage& page) {
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            coloured += qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel) ? 1 : 0;
        }
    }
    return coloured;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Characters beyond U+FFFF in a model name reach the PDF: each is drawn, an
// outline with ink on the page, and the model is read back whole, once, with
// every other text of the sheet as the same sheet without them reads.
TEST(QuoteSheetCharacters, EveryCharacterIsDrawnAndReadBackWholeOnce) {
    struct Case {
        const char* what;
        std::string model;
        // The same name without the characters beyond U+FFFF (a hyphen
        // where nothing would be left: an empty cell lays the row out
        // otherwise).
        std::string without;
        int wide;
        // The application's default font, which the sheet is drawn in,
        // lists the colour emoji face, as the windows' fonts do.
        bool colourEmojiDefault = false;
    };
    const std::vector<Case> cases = {
        {"an emoji between words", "先锋 DVR-221CHV 🙂 静音版", "先锋 DVR-221CHV 静音版", 1},
        {"an emoji alone", "🙂", "-", 1},
        {"an emoji between ideographs", "静🙂音", "静音", 1},
        {"two emoji side by side", "RGB 😀👍 灯效", "RGB 灯效", 2},
        {"the same emoji twice and another", "🙂 DVD 🙂 💿", "DVD", 3},
        {"emoji in a default font of colour emoji", "先锋 DVR-221CHV 🙂 静音版",
         "先锋 DVR-221CHV 静音版", 1, true},
        {"no character beyond U+FFFF", "PRIME B760M-A D4", "PRIME B760M-A D4", 0},
    };
    // An emoji's outline at 11 pt on a 200-dpi page is 160 to 210 pixels of
    // ink; the colour emoji face's, which Qt's PDF writer leaves out, none.
    constexpr int kLeastInkOfAnEmoji = 100;
    char pattern[] = "/tmp/quotexa-wide-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    int index = 0;
    for (const Case& sheetCase : cases) {
        SCOPED_TRACE(sheetCase.what);
        const std::string stem = std::to_string(index++);
        const QFont defaultFont = QGuiApplication::font();
        if (sheetCase.colourEmojiDefault) QGuiApplication::setFont(LayoutFont(15));
        const std::optional<ReadBackSheet> with =
            ReadBackOneRowSheet(sheetCase.model, folder / (stem + "-with.pdf"));
        const std::optional<ReadBackSheet> without =
            ReadBackOneRowSheet(sheetCase.without, folder / (stem + "-without.pdf"));
        QGuiApplication::setFont(defaultFont);
        ASSERT_TRUE(with.has_value() && without.has_value());
        ASSERT_FALSE(with->page.isNull());

        ASSERT_EQ(Occurrences(with->text, sheetCase.model), 1u) << with->text;
        std::string rest = with->text;
        rest.replace(rest.find(sheetCase.model), sheetCase.model.size(), sheetCase.without);
        EXPECT_EQ(rest, without->text);

        const int ink = Ink(with->page) - Ink(without->page);
        EXPECT_GE(ink, sheetCase.wide * kLeastInkOfAnEmoji);
        EXPECT_EQ(ColouredPixels(with->page), 0);
    }
    fs::remove_all(folder);
}

// The completion of a PDF's text map reads the file Qt's writer made, a
// glyph drawn in a tag's colour gaining the tag's text, and a file it cannot
// read whole it refuses (the sheet is then drawn again untagged): one cut
// off, one pointing to its cross-reference table elsewhere, one with a
// page's content damaged.
TEST(PdfTextMap, CompletesQtsPdfAndRefusesADamagedOne) {
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        QFont font = painter.font();
        font.setPointSize(24);
        painter.setFont(font);
        painter.drawText(QPointF(100, 400), QStringLiteral("型号"));
        font.setFamily(OutlineSymbolFontFamily());
        painter.setFont(font);
        painter.setPen(QColor(0, 0, 1));  // the tag
        painter.drawText(QPointF(1200, 400), QString::fromUtf8("🙂"));
    }
    const std::string pdf(buffer.data().constData(), static_cast<std::size_t>(buffer.size()));
    const PdfTextTags tags = {{0x000001, u"🙂"}};

    char pattern[] = "/tmp/quotexa-text-map-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    const std::optional<std::string> completed = CompleteTextMap(pdf, tags);
    ASSERT_TRUE(completed.has_value());
    std::ofstream(folder / "completed.pdf", std::ios::binary) << *completed;
    const std::optional<std::string> text =
        CommandOutput("pdftotext -enc UTF-8 '" + (folder / "completed.pdf").string() + "' -");
    fs::remove_all(folder);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("型号 🙂"), std::string::npos) << *text;

    const std::size_t xref = pdf.rfind("\nxref\n");
    const std::size_t stream = pdf.find("stream\n", pdf.find("/FlateDecode"));
    ASSERT_NE(xref, std::string::npos);
    ASSERT_NE(stream, std::string::npos);
    const std::string elsewhere = pdf.substr(0, pdf.rfind("startxref")) + "startxref\n" +
                                  std::to_string(xref + 3) + "\n%%EOF\n";
    std::string damaged = pdf;
    damaged.replace(stream + 9, 8, "damaged!");
    for (const auto& [what, file] :
         {std::pair{"cut off", pdf.substr(0, xref)}, std::pair{"table elsewhere", elsewhere},
          std::pair{"content damaged", damaged}}) {
        EXPECT_FALSE(CompleteTextMap(file, tags).has_value()) << what;
    }
}

// The PDF sent where a save must fail, each place on a real file system:
// the message, and the place as it was with no partial file beside it.
class FailedSheetSaveTest : public QuoteSheetTest,
                            public ::testing::WithParamInterface<test_support::FailingTarget> {};

TEST_P(FailedSheetSaveTest, ShowsTheFailureAndLeavesThePlaceAsItWas) {
    const test_support::FailingTargetSite site(GetParam());
    if (!site.Unavailable().empty()) GTEST_SKIP() << site.Unavailable();
    // The PDF is larger than the one page a full disk has left.
    const std::optional<std::string> pdf = windows.RenderQuoteSheetPdf(
        BuildQuoteSheet(windows, main.program().vendor, std::chrono::system_clock::now()));
    ASSERT_TRUE(pdf.has_value());
    ASSERT_GT(pdf->size(), test_support::kFreeBytesOnFullDisk);

    const std::string before = site.State();
    windows.Dialogs().QueueSaveDialogAnswer(site.Path().string());
    windows.Dialogs().QueueMessageBoxAnswer();
    Press(main_window::kSaveSheetButton);
    EXPECT_EQ(windows.Dialogs().MessageBoxes(),
              (std::vector<RecordedMessageBox>{{std::string(kSaveFailedText), "信息："}}));
    EXPECT_EQ(site.State(), before);
}

INSTANTIATE_TEST_SUITE_P(Targets, FailedSheetSaveTest,
                         ::testing::ValuesIn(test_support::kAllFailingTargets),
                         [](const auto& target) { return std::string(Name(target.param)); });

TEST_F(QuoteSheetTest, CopyPutsAPictureOfTheSheetOnTheClipboard) {
    QGuiApplication::clipboard()->setText("before");
    Press(main_window::kCopySheetButton);
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 600);
    EXPECT_GT(picture.height(), picture.width() / 2);
    // Drawn on white with dark text: not a blank picture.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            if (qGray(picture.pixel(x, y)) < 100) ++dark;
        }
    }
    EXPECT_GT(dark, 500);
}

TEST_F(QuoteSheetTest, PrintShowsThePrintPreview) {
    bool previewShown = false;
    QTimer::singleShot(500, [&previewShown] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewShown = true;
            preview->reject();
        }
    });
    Press(main_window::kPrintSheetButton);
    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(windows.Window(WindowId::MainWindow)->isEnabled());
}

}  // namespace
}  // namespace quotexa::gui_test
