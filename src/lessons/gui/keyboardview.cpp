/*
 * Draws the on-screen keyboard from a KeyboardModel and turns mouse input on it into changes of
 * that model. PaintKeyboard does the drawing in a fixed order of layers and works on any painter;
 * KeyboardView calls it for the region to be repainted. A double-click goes to the model first,
 * then refresh collects the rectangles the model reports as dirty and schedules their repaint. The
 * separate KeyMapStrip shares the view's model, and refresh also keeps the strip's visibility in
 * step with it. SVG pictures and their rendered images are kept in caches for the life of the
 * program.
 */
#include "lessons/gui/keyboardview.h"

#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolTip>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "app/gui/resources.h"
#include "app/modclavo.h"
#include "app/sound.h"
#include "common/gui/colours.h"
#include "common/gui/cursors.h"
#include "common/gui/plaintext.h"
#include "lessons/keytable.h"

using namespace keyboard;

namespace {

// The keyboard's pictures, loaded once.
QSvgRenderer* picture(const QString& name)
{
    // A picture that fails to load stays in the cache as an invalid renderer, so it is not tried
    // again and callers get nullptr each time. Entries are not removed, which keeps the returned
    // pointers valid.
    static std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        // The resources must be initialised before the first renderer opens its path; the static's
        // initialiser runs this once, whatever the picture.
        static const bool loaded = [] {
            InitResources();
            return true;
        }();
        Q_UNUSED(loaded);
        auto r = std::make_unique<QSvgRenderer>(QStringLiteral(":/keyboard/%1.svg").arg(name));
        it = cache.emplace(name, std::move(r)).first;
    }
    return it->second->isValid() ? it->second.get() : nullptr;
}

// Pictures are rendered once per size into images; drawing an image costs far less than SVG.
void drawPicture(QPainter& p, const QString& name, const QRectF& r)
{
    const QSize size = r.size().toSize();
    if (size.isEmpty())
        return;
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // Printers and vector devices get the SVG itself.
    const int dev = p.device() ? p.device()->devType() : -1;
    if (dev != QInternal::Image && dev != QInternal::Pixmap && dev != QInternal::Widget) {
        if (QSvgRenderer* svg = picture(name))
            svg->render(&p, r);
        return;
    }
    // The device pixel ratio is part of the key, because the same logical size needs a different
    // image on a screen with another scaling. The position is not, since the image is rendered at
    // the origin.
    struct Key {
        QString name;
        int w, h;
        qreal ratio;
        bool operator<(const Key& o) const { return std::tie(name, w, h, ratio) < std::tie(o.name, o.w, o.h, o.ratio); }
    };
    static std::map<Key, QImage> images;
    const Key key{name, size.width(), size.height(), ratio};
    auto it = images.find(key);
    if (it == images.end()) {
        // The image holds physical pixels: a 40 by 20 picture at ratio 1.5 gets 60 by 30 of them.
        // With the ratio set on the image, it is still drawn 40 by 20 in logical units.
        QImage img((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::transparent);
        // Without a renderer the image stays transparent and is cached like any other, so a
        // picture that cannot be loaded draws nothing. The inner painter ends with this block,
        // before the image is moved into the map.
        if (QSvgRenderer* svg = picture(name)) {
            QPainter ip(&img);
            svg->render(&ip, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        it = images.emplace(key, std::move(img)).first;
    }
    p.drawImage(r.topLeft(), it->second);
}

// The symbol pictures of the keys that show no text.
QString pictogramName(int key)
{
    switch (key) {
    case KeyTab:
        return QStringLiteral("tab");
    case KeyBackspace:
        return QStringLiteral("backspace");
    case KeyLeftShift:
    case KeyRightShift:
        return QStringLiteral("shift");
    case KeyLeftWindows:
    case KeyRightWindows:
        return QStringLiteral("syskey");
    case KeyMenu:
        return QStringLiteral("menu");
    default:
        return {};
    }
}

// The factor for lengths on the large keyboard, about 1.187.
double legendScale(bool large)
{
    return large ? std::sqrt(1.41) : 1.0;
}

// Converts at 96 pixels to 72 points, then scales and rounds: 12 points give 16 pixels, or 19 on
// the large keyboard; 9.75 points give 13, or 15.
int pointsToPixels(double points, bool large)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0 * legendScale(large)));
}

// One-pixel lines of the panel's own drawing.
void hLine(QPainter& p, int x1, int x2, int y, const QColor& c)  // x1..x2 inclusive
{
    if (x2 < x1)
        std::swap(x1, x2);
    p.fillRect(QRect(x1, y, x2 - x1 + 1, 1), c);
}

// Both ends are inclusive here too, and may come in either order.
void vLine(QPainter& p, int x, int y1, int y2, const QColor& c)
{
    if (y2 < y1)
        std::swap(y1, y2);
    p.fillRect(QRect(x, y1, 1, y2 - y1 + 1), c);
}

// The edges of one key: bevel rings (3-D) or outlines (flat) just outside the key. The lower Enter
// part has no top edge: it joins the upper part into one L-shaped key.
void drawKeyEdges(QPainter& p, const KeyboardModel& m, int key)
{
    const bool top = key != KeyEnterLower;
    const QRect r = m.keyRect(key);
    const int L = r.x(), T = r.y(), W = r.width(), H = r.height();
    const bool pressed = m.isPressed(key);
    // The bound is inclusive, so a bevel of 3 gives four rings. Ring i lies i + 1 pixels outside
    // the key: for a key covering x 10 to 39, ring 0 runs at x 9 and 40, ring 3 at x 6 and 43.
    // PaintKeyboard's margin for edges relies on this width.
    for (int i = 0; i <= m.KeyBevel(); ++i) {
        // The flat outline has one colour, so it does not matter which line owns a corner, and its
        // top edge is drawn for the lower Enter part as well.
        if (m.SimpleKeyboard) {
            const QColor c = ColourToQColor(pressed ? OutlineRed : Black);
            hLine(p, L - i - 1, L + W + i, T - i - 1, c);
            hLine(p, L - i - 1, L + W + i, T + H + i, c);
            vLine(p, L - i - 1, T - i - 1, T + H + i, c);
            vLine(p, L + W + i, T - i - 1, T + H + i, c);
            continue;
        }
        const RingColours rc = KeyRingColours(m.keyColour(key), i, pressed);
        const QColor dark = ColourToQColor(rc.dark), light = ColourToQColor(rc.light);
        // Right edge down, bottom edge to the left (dark); left edge up, top edge to the right
        // (light); each segment stops before its end point, where the next one starts.
        vLine(p, L + W + i, T - i - 1, T + H + i - 1, dark);
        hLine(p, L - i, L + W + i, T + H + i, dark);
        vLine(p, L - i - 1, T - i, T + H + i, light);
        if (top)
            hLine(p, L - i - 1, L + W + i - 1, T - i - 1, light);
    }
}

// Fills the key and draws its legend or pictogram inside the key's own rectangle. A pressed key is
// shown here by a bold legend; its edges are the work of drawKeyEdges.
void drawKeyFace(QPainter& p, const KeyboardModel& m, int key, bool menuPictogram)
{
    const QRect r = m.keyRect(key);
    const bool large = m.largeScreen();
    p.fillRect(r, ColourToQColor(m.keyColour(key)));

    const keytable::KeyLegend legend = keytable::legend(key, m.legendLayout());
    const bool bold = m.isPressed(key);
    if (legend.font == keytable::LegendFont::Pictogram) {
        // The colour fill above has already been done, so a hidden menu pictogram leaves a blank
        // key, not a hole.
        if (key == KeyMenu && !menuPictogram)
            return;
        const QString name = pictogramName(key);
        // The pictogram keeps at least one pixel free on each side: on a key 30 wide and 24 high
        // it is at most 22 pixels square.
        const int side = std::min({pointsToPixels(legend.pictogramPoints, large), r.width() - 2, r.height() - 2});
        const QRectF box(r.x() + (r.width() - side) / 2.0, r.y() + (r.height() - side) / 2.0, side, side);
        drawPicture(p, name, box);
        return;
    }
    if (legend.text.isEmpty())
        return;
    const bool small = legend.font == keytable::LegendFont::Small;
    const QStringList lines = legend.text.split(QStringLiteral("\r\n"));
    p.save();
    // Intersecting keeps the clip already set by the caller, so a partial repaint does not spill
    // outside its region.
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(Qt::black);
    const int pad = large ? 2 : 1;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // A letter alone stands where the blank before a two-line legend would put it.
        if (lines.size() == 1 && line.size() == 1)
            line.prepend(QLatin1Char(' '));
        // The euro on E is a small sign in the corner.
        const bool corner = !small && i > 0;
        // In a legend of normal size the first line uses the normal font and later lines the small
        // one; a small legend is small throughout.
        const QFont f = KeyLegendFont(small || corner, bold, large);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The step between lines comes from the legend's main font, even for a small corner sign,
        // so the second line starts below the full height of the first.
        const int y = r.y() + pad + i * QFontMetrics(KeyLegendFont(small, bold, large)).lineSpacing();
        QRect lineRect(r.x() + pad, y, r.width() - 2 * pad, fm.height());
        // A line that would run past the lower edge is moved up until it ends on the key's last
        // row.
        if (lineRect.bottom() > r.bottom())
            lineRect.moveBottom(r.bottom());
        // A line too wide for the key is set against the right edge without its outer blanks, so
        // what the clip cuts off is its beginning.
        if (fm.horizontalAdvance(line) > lineRect.width())
            p.drawText(lineRect, Qt::AlignRight | Qt::AlignTop, line.trimmed());
        else
            p.drawText(lineRect, Qt::AlignLeft | Qt::AlignTop, line);
    }
    p.restore();
}

// Highlight frames show what lies under them in inverted colours.
void drawFrame(QPainter& p, const QRect& r)
{
    // The difference with white turns each channel v into 255 - v: 0 becomes 255 and 200 becomes
    // 55. Drawing the same frame twice would restore the picture. The saved state keeps this mode
    // from reaching later drawing.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.fillRect(r, Qt::white);
    p.restore();
}

// An empty area means no restriction, so a caller that sets none gets the whole keyboard.
bool meets(const KeyboardPaintOptions& o, const QRect& r)
{
    return o.area.isEmpty() || o.area.intersects(r);
}

}  // namespace

// The eight fonts are built on the first call and picked by three bits: 1 for small, 2 for bold, 4
// for the large keyboard. Small and bold on the normal keyboard is index 3, a bold font of 13
// pixels; the plain large one is index 4, of 19 pixels.
QFont KeyLegendFont(bool small, bool bold, bool largeScreen)
{
    static const std::array<QFont, 8> fonts = [] {
        std::array<QFont, 8> a;
        for (int i = 0; i < 8; ++i) {
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(pointsToPixels((i & 1) ? 9.75 : 12.0, (i & 4) != 0));
            f.setBold((i & 2) != 0);
            a[static_cast<size_t>(i)] = f;
        }
        return a;
    }();
    return fonts[static_cast<size_t>((small ? 1 : 0) | (bold ? 2 : 0) | (largeScreen ? 4 : 0))];
}

void PaintKeyboard(QPainter& p, const KeyboardModel& m, const KeyboardPaintOptions& options)
{
    const QRect panel(QPoint(0, 0), PanelRect(m.largeScreen()).size());
    if (options.background)
        p.fillRect(panel, m.SimpleKeyboard ? Qt::white : Qt::black);

    // The edges reach this far outside a key, so a key whose face lies outside the area may still
    // have edges to repaint.
    const int ring = m.KeyBevel() + 1;
    // Front to back: frames 1 to 3, pictures, relief lines, the lower Enter part, frame 0, the
    // other keys, and behind everything the panel's own drawing (the edges).
    // The lower Enter part after the upper one, so that their edges meet as one key.
    for (int n = 0; n < KeyCount; ++n) {
        // Moves the lower Enter part to the end and keeps the order of the others. With five keys
        // and the lower part at 2, the order would be 0, 1, 3, 4, 2.
        const int k = n < KeyEnterLower ? n : n == KeyCount - 1 ? int(KeyEnterLower) : n + 1;
        if (meets(options, m.keyRect(k).adjusted(-ring, -ring, ring, ring)))
            drawKeyEdges(p, m, k);
    }
    // The faces come after all the edges, so they cover any edge pixels of a neighbour that fall
    // on them.
    for (int k = 0; k < KeyCount; ++k)
        if (k != KeyEnterLower && meets(options, m.keyRect(k)))
            drawKeyFace(p, m, k, options.menuPictogram);
    // Frame 0 inverts the faces drawn so far; the lower Enter part is painted afterwards and so
    // covers the frame where they overlap.
    if (options.highlights && m.frame(0).visible)
        drawFrame(p, m.frame(0).rect);
    if (meets(options, m.keyRect(KeyEnterLower)))
        drawKeyFace(p, m, KeyEnterLower, options.menuPictogram);

    for (int line = 0; line < ReliefLineCount; ++line)
        p.fillRect(m.reliefLineRect(line), ColourToQColor(m.reliefColour(line)));

    if (options.pictures && m.fingerImagesVisible())
        for (int j = 0; j < FingerImageCount; ++j)
            if (meets(options, m.fingerImageRect(j)))
                drawPicture(p, QStringLiteral("finger%1").arg(j), m.fingerImageRect(j));
    if (options.highlights && m.keyErrorVisible())
        drawPicture(p, QStringLiteral("keyerror"), m.keyErrorRect());

    // Frame 0 is already drawn, so this starts at 1. The frames come last because they invert
    // whatever has been painted below them.
    if (options.highlights)
        for (int i = 1; i < FrameCount; ++i)
            if (m.frame(i).exists && m.frame(i).visible)
                drawFrame(p, m.frame(i).rect);
}

// ---------------------------------------------------------------------------------------------

KeyboardView::KeyboardView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picKeyword"));
    // Qt does not clear the background for an opaque widget, so paintEvent has to cover each pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events must arrive with no button held, or updateCursor could not follow the pointer.
    setMouseTracking(true);
    resize(PanelRect(false).size());
}

KeyboardView::~KeyboardView() = default;

// To be called after a change to the model, which does not repaint anything by itself. The strip
// is updated even when no rectangle is dirty, since its visibility may be all that changed.
void KeyboardView::refresh()
{
    QRegion dirty;
    for (const QRect& r : model_.takeDirtyRects())
        dirty += r;
    if (!dirty.isEmpty())
        update(dirty.intersected(rect()));
    if (strip_)
        strip_->setVisible(model_.keyMapStripVisible());
}

// Links both ways: refresh shows or hides the strip, and the strip's double-click acts on this
// view's model. A null strip leaves the view without one.
void KeyboardView::setKeyMapStrip(KeyMapStrip* strip)
{
    strip_ = strip;
    if (strip_) {
        strip_->setView(this);
        strip_->setVisible(model_.keyMapStripVisible());
    }
}

void KeyboardView::setKeyToolTip(int key, const QString& tip)
{
    if (key >= 0 && key < KeyCount)
        keyTips_[static_cast<size_t>(key)] = tip;
}

void KeyboardView::setKeyEnabled(int key, bool enabled)
{
    if (key >= 0 && key < KeyCount)
        keyDisabled_[static_cast<size_t>(key)] = !enabled;
}

// An index outside the keys counts as disabled, so the -1 from keyAt can be passed in.
bool KeyboardView::isKeyEnabled(int key) const
{
    return key >= 0 && key < KeyCount && !keyDisabled_[static_cast<size_t>(key)];
}

// Gives -1 while the finger images are hidden, so that clicks, tips and the cursor then go by the
// keys alone.
int KeyboardView::fingerImageAt(const QPoint& pos) const
{
    if (!model_.fingerImagesVisible())
        return -1;
    for (int j = 0; j < FingerImageCount; ++j)
        if (model_.fingerImageRect(j).contains(pos))
            return j;
    return -1;
}

// Tests the bare key rectangles; a point on the edges between keys gives -1.
int KeyboardView::keyAt(const QPoint& pos) const
{
    for (int k = 0; k < KeyCount; ++k)
        if (model_.keyRect(k).contains(pos))
            return k;
    return -1;
}

QString KeyboardView::keyToolTip(int key) const
{
    return key >= 0 && key < KeyCount ? keyTips_[std::size_t(key)] : QString();
}

void KeyboardView::setMenuPictogramHidden(bool hidden)
{
    if (menuPictogramHidden_ == hidden)
        return;
    menuPictogramHidden_ = hidden;
    // This flag belongs to the view, not the model, so refresh would not know of the change; just
    // the Menu key is repainted.
    update(model_.keyRect(KeyMenu));
}

void KeyboardView::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.setClipRegion(e->region());
    // When the widget is larger than the panel, PaintKeyboard leaves the rest unpainted, so it is
    // filled here in the keyboard's background colour.
    if (!QRect(QPoint(0, 0), PanelRect(model_.largeScreen()).size()).contains(rect()))
        p.fillRect(rect(), model_.SimpleKeyboard ? Qt::white : Qt::black);
    KeyboardPaintOptions o;
    o.area = e->region();
    o.menuPictogram = !menuPictogramHidden_;
    PaintKeyboard(p, model_, o);
}

void KeyboardView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    // Both callbacks are optional: without them the model gets an empty expected text and typing
    // counts as not active.
    const QString expected = expectedChar ? expectedChar() : QString();
    // The finger images are painted over the keys, so they are tested first; a hit on one ends
    // here and sends no keyDoubleClicked.
    if (fingerImageAt(pos) >= 0) {
        model_.FingerImageDoubleClick(expected);
        refresh();
        return;
    }
    const int key = keyAt(pos);
    if (key < 0 || !isKeyEnabled(key))
        return;
    const KeyboardModel::DoubleClickResult r =
        model_.KeyDoubleClick(key, expected, typingActive ? typingActive() : false);
    refresh();
    // The double-click may have changed what lies under a pointer that has not moved, so no move
    // event would correct the cursor.
    updateCursor(pos);
    if (r.sound)
        PlaySoundResource(r.sound);
    // Sent last, so that the receivers find the model already changed.
    emit keyDoubleClicked(key);
}

void KeyboardView::mouseMoveEvent(QMouseEvent* e)
{
    updateCursor(e->position().toPoint());
    QWidget::mouseMoveEvent(e);
}

void KeyboardView::updateCursor(const QPoint& pos)
{
    const int key = keyAt(pos);
    if (fingerImageAt(pos) >= 0 || (key == KeyMenu && isKeyEnabled(key)))
        setCursor(HandCursor());
    else if (key == KeyB && model_.FingerMapOn)
        setCursor(Qt::SizeHorCursor);  // the split of the bottom row
    else
        unsetCursor();
}

bool KeyboardView::event(QEvent* e)
{
    // A finger image hides the tip of the key below it, even when its own tip is empty. A disabled
    // key still shows its tip.
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        QString tip;
        if (fingerImageAt(he->pos()) >= 0)
            tip = fingerTip_;
        else if (const int key = keyAt(he->pos()); key >= 0)
            tip = keyTips_[static_cast<size_t>(key)];
        if (tip.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            ShowPlainToolTip(he->globalPos(), tip, this);
        }
        return true;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------------------------

KeyMapStrip::KeyMapStrip(QWidget* parent) : ImageControl(parent)
{
    setObjectName(QStringLiteral("imgMappaTastiEsterna"));
    resize(stripSize());
    setCursor(HandCursor());
    // Stays hidden until a view takes it over and the model says that it is visible.
    hide();
}

// Centres the strip and leaves five pixels below the given rectangle: one at y 100 with height 300
// puts the strip's top at 405.
void KeyMapStrip::place(const QRect& notebook, int screenWidth)
{
    move((screenWidth - width()) / 2, notebook.y() + notebook.height() + 5);
}

void KeyMapStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawPicture(p, QStringLiteral("keymap"), QRectF(rect()));
}

void KeyMapStrip::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // With a view, the model decides and refresh applies its answer to the strip; hiding it here
    // directly would be undone by the next refresh if the model still had it visible.
    if (view_) {
        view_->model().KeyMapStripDoubleClick();
        view_->refresh();
    } else {
        hide();
    }
}
