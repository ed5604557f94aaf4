#include "qt/picture_label.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "qt/control_style.h"
#include "qt/layout_font.h"
#include "qt/qt_text.h"

namespace quotexa {

PictureLabel::PictureLabel(const ControlDef& def, QWidget* parent) : QLabel(parent) {
    ApplyControlStyle(*this, def);
    // Captions come from the catalogue too: never read them as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(TextAlignment(def));
    // The caption starts right inside the border, as the layout's cells were
    // drawn: Qt would indent it by half an x after a frame, which the
    // four-character captions of the 55-pixel cells cannot spare.
    setIndent(0);
    if (def.border) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    }
    layoutFont_ = font();
    SetCaption(ToQString(def.text));
    // A transparent label shows what lies under it; the others fill their
    // area with their background colour when they have one.
    setAutoFillBackground(def.kind == ControlKind::Label && def.backColor.has_value());
}

void PictureLabel::SetCaption(const QString& caption) {
    setText(caption);
    FitCaption();
}

bool PictureLabel::CaptionFits(const QFont& font) const {
    const QString caption = text();
    // A caption of several lines is the layout's own, drawn for its label.
    if (caption.isEmpty() || caption.contains(QLatin1Char('\n'))) return true;
    const QFontMetricsF metrics(font);
    const double advance = metrics.horizontalAdvance(caption);
    // What shows is the caption's ink, which may end before its advance
    // does (a full-width stop) or reach past it.
    const QRectF ink = metrics.boundingRect(caption);
    const double available = contentsRect().width() - 2 * margin() - std::max(0, indent());
    if (alignment() & Qt::AlignHCenter) {
        // Centred by its advance: ink overhanging one side counts twice.
        const double overhang = std::max({0.0, -ink.left(), ink.right() - advance});
        return advance + 2 * overhang <= available;
    }
    if (alignment() & Qt::AlignRight) return advance - std::min(0.0, ink.left()) <= available;
    return ink.right() <= available;
}

void PictureLabel::FitCaption() {
    const QFont fitted =
        FittedFont(layoutFont_, [this](const QFont& font) { return CaptionFits(font); });
    if (fitted != font()) setFont(fitted);
}

QSize PictureLabel::FittedSize(QSize shape) const {
    const double density = devicePixelRatioF();
    const QSize area(std::max(1, static_cast<int>(std::lround(contentsRect().width() * density))),
                     std::max(1, static_cast<int>(std::lround(contentsRect().height() * density))));
    // A very long, thin picture still keeps one pixel across.
    return shape.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void PictureLabel::SetPicture(std::string_view bytes) {
    picture_ = QPixmap();
    shape_ = QSize();
    if (!bytes.empty()) {
        // Read in place: the bytes stay the caller's.
        const QByteArray encoded =
            QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer;
        buffer.setData(encoded);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Known from the header of most formats, before anything is decoded.
        const QSize stored = reader.size();
        if (stored.isValid()) {
            const QSize fitted = FittedSize(stored);
            // JPEG decodes at a fraction of its size for much less time and
            // memory; other formats are scaled as they are read.
            if (fitted.width() < stored.width()) reader.setScaledSize(fitted);
        }
        QImage image = reader.read();
        if (!image.isNull()) {
            shape_ = stored.isValid() ? stored : image.size();
            const QSize fitted = FittedSize(shape_);
            if (image.size() != fitted) {
                image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }
            picture_ = QPixmap::fromImage(std::move(image));
            picture_.setDevicePixelRatio(devicePixelRatioF());
        }
    }
    update();
}

void PictureLabel::RefitPicture() {
    if (picture_.isNull()) return;
    const QSize fitted = FittedSize(shape_);
    if (picture_.size() == fitted && picture_.devicePixelRatio() == devicePixelRatioF()) return;
    // From the kept picture: the bytes are gone, and a label seldom changes size.
    picture_ = picture_.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture_.setDevicePixelRatio(devicePixelRatioF());
}

void PictureLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FitCaption();
    RefitPicture();
}

void PictureLabel::paintEvent(QPaintEvent* event) {
    RefitPicture();  // the screen's pixel density may have changed
    if (!picture_.isNull()) {
        QPainter painter(this);
        const QRect area = contentsRect();
        const QSize shown = picture_.deviceIndependentSize().toSize();
        const QPoint origin(area.left() + (area.width() - shown.width()) / 2,
                            area.top() + (area.height() - shown.height()) / 2);
        painter.drawPixmap(origin, picture_);
    }
    QLabel::paintEvent(event);  // frame and caption over the picture
}

void PictureLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick_) onDoubleClick_();
}

}  // namespace quotexa
