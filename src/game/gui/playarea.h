#pragma once
// The play area PicPlay: its painted background (gradient and grid, made once) and the 18
// letter columns of the session drawn over it. A change repaints only the rectangles of the
// letters, faces and points that changed.

#include <QFont>
#include <QImage>
#include <QWidget>

#include "game/lettercolumns.h"

class PlayArea : public QWidget {
    Q_OBJECT
public:
    explicit PlayArea(QWidget* parent = nullptr);

    // The gradient and grid for the current size (cached until the size changes).
    void paintPlayfield();
    const QImage& background() const { return background_; }

    void setLetterFont(const QFont& f) { letterFont_ = f; }
    const QFont& letterFont() const { return letterFont_; }
    void setScoreFont(const QFont& f) { scoreFont_ = f; }
    // The columns to draw; they belong to the session.
    void setColumns(const play::LetterColumns* columns);
    // Schedules the repaint of what changed since the last call.
    void columnsChanged();

    static QRect letterRect(const play::PlayLabel& l);
    static QRect faceRect(const play::PlayLabel& l);
    static QRect scoreRect(const play::PlayLabel& l);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const play::LetterColumns* columns_ = nullptr;
    play::LetterColumns shown_;
    QImage background_;
    QImage smile_;
    QImage frown_;
    QFont letterFont_;
    QFont scoreFont_;
};

// The training clock picProgressRound: the hands drawn so far (they add up) under the clock face.
class ClockBox : public QWidget {
    Q_OBJECT
public:
    explicit ClockBox(QWidget* parent = nullptr);
    void clear();
    // One hand for the seconds left, at degreesPerSecond.
    void DrawClockHand(int seconds, float degreesPerSecond);
    const QImage& hands() const { return hands_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage hands_;
    QImage face_;
};

// A label whose text has an outline of the opposite brightness, so white, red, blue and black
// all read on the display.
class OutlinedLabel : public QWidget {
    Q_OBJECT
public:
    explicit OutlinedLabel(QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const { return text_; }
    void setColour(const QColor& c);
    QColor colour() const { return colour_; }
    void setAlignment(Qt::Alignment a)
    {
        alignment_ = a;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString text_;
    QColor colour_ = Qt::black;
    Qt::Alignment alignment_ = Qt::AlignRight | Qt::AlignVCenter;
};
