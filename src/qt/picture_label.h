// A label: a caption and, behind it, a picture decoded from image bytes and
// scaled to fit its area with its aspect ratio kept. Bytes that are no image
// leave it without a picture. A left double click is reported. A caption too
// wide for the label at the layout's height is drawn smaller (FittedFont).
//
// Only the picture at the size it is shown is kept: a photo of many
// megapixels is decoded straight to that size where its format allows, and
// the bytes are not kept.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <functional>
#include <string_view>

#include "model/control_model.h"

namespace quotexa {

class PictureLabel final : public QLabel {
public:
    PictureLabel(const ControlDef& def, QWidget* parent);

    // Sets the caption, at the size that fits it.
    void SetCaption(const QString& caption);

    // Empty bytes, or bytes Qt cannot decode, remove the picture.
    void SetPicture(std::string_view bytes);
    // The picture as it is kept and drawn: fitted to the label's contents at
    // the screen's pixel density (its device pixel ratio says which), its
    // shape kept; null when there is none.
    const QPixmap& Picture() const { return picture_; }

    void SetDoubleClickHandler(std::function<void()> handler) {
        onDoubleClick_ = std::move(handler);
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The size, in device pixels, a picture of this shape is shown at.
    QSize FittedSize(QSize shape) const;
    // Scales the kept picture again once the label's area or pixel density
    // has changed.
    void RefitPicture();
    // Whether the caption shows whole in the font.
    bool CaptionFits(const QFont& font) const;
    // Draws the caption at the layout's height, or as much smaller as it
    // needs to show whole.
    void FitCaption();

    QPixmap picture_;
    QSize shape_;  // the picture's own size, whose aspect ratio it keeps
    QFont layoutFont_;
    std::function<void()> onDoubleClick_;
};

}  // namespace quotexa
