#include "qt/layout_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace quotexa {

namespace {

QString FirstInstalled(const QStringList& preferred, const QStringList& installed) {
    for (const QString& face : preferred) {
        if (installed.contains(face)) return face;
    }
    return {};
}

}  // namespace

QString ChineseFontFamily() {
    // The layouts were drawn for SimSun, which Linux systems rarely have.
    // Every face here draws the ideographs one character height square; they
    // differ in the height of their line, which the ideographs add to the
    // Latin face's. AR PL UMing's is one character height, as SimSun's: a
    // line of ideographs sits in the layout's 20-pixel cells as a line of
    // figures does. WenQuanYi Micro Hei's is 1.19 character heights, Zen
    // Hei's 1.25 and Noto Sans CJK's 1.45, which at 15 px pushes the text
    // down onto a grid cell's lower border.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        const QString preferred = FirstInstalled({"SimSun", "AR PL UMing CN", "WenQuanYi Micro Hei",
                                                  "WenQuanYi Zen Hei", "Noto Sans CJK SC"},
                                                 installed);
        if (!preferred.isEmpty() || installed.isEmpty()) return preferred;
        return installed.first();
    }();
    return family;
}

QString LatinFontFamily() {
    // SimSun's half-width figures are already too wide for the layout's
    // figure cells: at 16 px the seven characters of "2399.00" take 56 px of
    // the product lists' 55-px price column, padding not counted, and at 15 px
    // "-1482.5" takes 52.5 px of the 48-px profit box. Arial Narrow's metrics
    // (figures 0.456 em, point 0.228 em, minus 0.273 em) bring them to 47.4 px
    // and 41.7 px. Model names take less room than in half-width letters too:
    // "TUF GAMING B760M-PLUS WIFI" 197 px against 208 px at 16 px.
    static const QString family =
        FirstInstalled({"Liberation Sans Narrow", "Arial Narrow", "Nimbus Sans Narrow"},
                       QFontDatabase::families());
    return family;
}

QString EmojiFontFamily() {
    static const QString family = FirstInstalled({"Noto Color Emoji"}, QFontDatabase::families());
    return family;
}

QString OutlineSymbolFontFamily() {
    // Symbola covers the emoji of Unicode 10 and the older symbol blocks.
    static const QString family = FirstInstalled({"Symbola"}, QFontDatabase::families());
    return family;
}

QStringList LayoutFontFamilies() {
    static const QStringList families = [] {
        QStringList faces;
        for (const QString& face : {LatinFontFamily(), ChineseFontFamily(), EmojiFontFamily()}) {
            if (!face.isEmpty()) faces << face;
        }
        return faces;
    }();
    return families;
}

QFont LayoutFont(int pixelHeight) {
    // Qt keeps the fallback faces of the first font it makes with a given
    // first face and size, whatever faces later fonts list after it: every
    // font of the layouts is made here, with the same list.
    QFont font;
    font.setFamilies(LayoutFontFamilies());
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : kWindowFontHeight);
    return font;
}

QFont FittedFont(const QFont& layoutFont, const std::function<bool(const QFont&)>& fits) {
    if (fits(layoutFont)) return layoutFont;
    const int layoutHeight =
        layoutFont.pixelSize() > 0 ? layoutFont.pixelSize() : QFontInfo(layoutFont).pixelSize();
    // A copy keeps the faces and their order, so every size is made from the
    // same list as the layouts' own fonts.
    QFont smaller = layoutFont;
    for (int height = layoutHeight - 1; height >= kSmallestFittedHeight; --height) {
        smaller.setPixelSize(height);
        if (fits(smaller)) return smaller;
    }
    return layoutFont;
}

}  // namespace quotexa
