/*
 * Paints the play area, the training clock and the outlined labels from cached images and state.
 * PlayArea keeps its own copy of the session's columns: columnsChanged compares the live columns
 * with that copy, schedules the rectangles that differ and then renews the copy, and paintEvent
 * draws from the copy alone. The background comes from paintPlayfield, which nothing here calls,
 * so the owner has to call it again after a size change.
 */
#include "game/gui/playarea.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/gui/paintgradient.h"
#include "common/gui/colours.h"
#include "game/gui/playpictures.h"
#include "game/playsession.h"

using namespace play;

PlayArea::PlayArea(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase an opaque widget before painting, so paintEvent must cover the exposed
    // area itself, with black while there is no background yet.
    setAttribute(Qt::WA_OpaquePaintEvent);
    smile_ = TintedGamePicture(QStringLiteral("smile"), QSize(FaceSize, FaceSize), ColourToQColor(LightGreen));
    frown_ = TintedGamePicture(QStringLiteral("frown"), QSize(FaceSize, FaceSize), ColourToQColor(Red));
}

void PlayArea::paintPlayfield()
{
    if (background_.size() == size())
        return;
    background_ = QImage(size(), QImage::Format_RGB32);
    QPainter p(&background_);
    PaintGradient(p, 0, 0, width(), height(), 0x6A6A6A, 0x000000, 0x000000, 0x6A6A6A, true);
    p.setPen(ColourToQColor(0x6A6A6A));
    // At 755 x 460 the last row is i = 17 at y = 447 and the last column i = 29 at x = 754, the
    // rightmost pixel.
    for (int i = 0; i <= height() / 26; ++i)
        p.drawLine(0, 26 * i + 5, width(), 26 * i + 5);
    for (int i = 0; i <= width() / 26; ++i)
        p.drawLine(26 * i, 5, 26 * i, height());
    update();
}

void PlayArea::setColumns(const LetterColumns* columns)
{
    // The pointer is kept and read again by columnsChanged, so the columns must stay alive until
    // another pointer or null is set.
    columns_ = columns;
    if (columns_)
        shown_ = *columns_;
    update();
}

QRect PlayArea::letterRect(const PlayLabel& l)
{
    return QRect(l.Left, l.Top, LetterWidth, LetterHeight);
}

QRect PlayArea::faceRect(const PlayLabel& l)
{
    // A face's Left holds the left edge of its letter: 100 becomes 95, which centres 40 pixels on
    // the letter's 30.
    return QRect(l.Left - (FaceSize - LetterWidth) / 2, l.Top, FaceSize, FaceSize);
}

QRect PlayArea::scoreRect(const PlayLabel& l)
{
    return QRect(l.Left - (ScoreWidth - LetterWidth) / 2, l.Top, ScoreWidth, ScoreHeight);
}

void PlayArea::columnsChanged()
{
    if (!columns_)
        return;
    auto diff = [this](const auto& before, const auto& after, QRect (*rectOf)(const PlayLabel&)) {
        for (int i = 0; i < ColumnCount; ++i) {
            const PlayLabel& a = before[std::size_t(i)];
            const PlayLabel& b = after[std::size_t(i)];
            if (a == b)
                continue;
            // The old place needs a repaint to bring the background back, the new one to show the
            // label. A letter moving from top 10 to 14 schedules rows 10-63 and 14-67.
            if (a.Visible)
                update(rectOf(a));
            if (b.Visible)
                update(rectOf(b));
        }
    };
    diff(shown_.lblLetter, columns_->lblLetter, &letterRect);
    diff(shown_.lblSmileOK, columns_->lblSmileOK, &faceRect);
    diff(shown_.lblSmileNOT, columns_->lblSmileNOT, &faceRect);
    diff(shown_.lblScore, columns_->lblScore, &scoreRect);
    shown_ = *columns_;
}

void PlayArea::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    const QRect area = e->rect();
    if (background_.isNull())
        p.fillRect(area, Qt::black);
    else
        p.drawImage(area, background_, area);
    if (!columns_)
        return;
    // Drawing the live columns instead could show a letter outside the rectangles scheduled for
    // it.
    const LetterColumns& c = shown_;
    p.setFont(letterFont_);
    for (const PlayLabel& l : c.lblLetter) {
        const QRect r = letterRect(l);
        if (l.Visible && r.intersects(area)) {
            p.setPen(ColourToQColor(l.ForeColor));
            p.drawText(r, Qt::AlignCenter, l.Caption);
        }
    }
    for (const PlayLabel& l : c.lblSmileOK)
        if (l.Visible && faceRect(l).intersects(area))
            p.drawImage(faceRect(l).topLeft(), smile_);
    for (const PlayLabel& l : c.lblSmileNOT)
        if (l.Visible && faceRect(l).intersects(area))
            p.drawImage(faceRect(l).topLeft(), frown_);
    p.setFont(scoreFont_);
    for (const PlayLabel& l : c.lblScore) {
        const QRect r = scoreRect(l);
        if (l.Visible && r.intersects(area)) {
            p.setPen(ColourToQColor(l.ForeColor));
            p.drawText(r, Qt::AlignCenter, l.Caption);
        }
    }
}

ClockBox::ClockBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClockBox::resizeEvent(QResizeEvent*)
{
    // The hands drawn so far are lost on a resize, because clear makes their image anew at the new
    // size.
    face_ = GamePicture(QStringLiteral("clock"), size());
    clear();
}

void ClockBox::clear()
{
    hands_ = QImage(size(), QImage::Format_RGB32);
    hands_.fill(ColourToQColor(0xE4C49C));
    update();
}

void ClockBox::DrawClockHand(int seconds, float degreesPerSecond)
{
    // Before the first resize there is no image to draw on, and the hand is dropped.
    if (hands_.isNull())
        return;
    const int c = int(std::lround(width() / 2.0));
    const QPointF end = PlaySession::ClockHandEnd(seconds, degreesPerSecond, c);
    QPainter p(&hands_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ColourToQColor(0xFFFF00), 1.5));
    p.drawLine(QPointF(c, c), end);
    update();
}

void ClockBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, hands_);
    p.drawImage(0, 0, face_);
}

OutlinedLabel::OutlinedLabel(QWidget* parent) : QWidget(parent) {}

void OutlinedLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void OutlinedLabel::setColour(const QColor& c)
{
    if (c == colour_)
        return;
    colour_ = c;
    update();
}

void OutlinedLabel::paintEvent(QPaintEvent*)
{
    if (text_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const int w = fm.horizontalAdvance(text_);
    qreal x = 2;
    if (alignment_ & Qt::AlignRight)
        x = width() - w - 3;
    else if (alignment_ & Qt::AlignHCenter)
        x = (width() - w) / 2.0;
    // The baseline that centres the text: height 26, ascent 15 and descent 4 give 18.5, leaving
    // 3.5 above and below.
    const qreal y = (height() + fm.ascent() - fm.descent()) / 2.0;
    QPainterPath path;
    path.addText(QPointF(x, y), font(), text_);
    // Pure red and blue have lightness 0.5 and get the white outline, as black does; white gets
    // the dark one.
    const bool light = colour_.lightnessF() > 0.6;
    p.strokePath(path, QPen(light ? QColor(0x20, 0x30, 0x40) : QColor(Qt::white), 3.0, Qt::SolidLine, Qt::RoundCap,
                            Qt::RoundJoin));
    // The fill comes last to cover the inner half of the 3 pixel stroke, which would otherwise
    // thin the letters.
    p.fillPath(path, colour_);
}
