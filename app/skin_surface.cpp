/*
 * Paints one skin form's elements in list order, so later ones lie on top. Each element's bounds,
 * visibility and text come from the model where the model has an entry, and its bounds otherwise
 * come from the skin file. Pointer events are hit-tested against the same bounds in reverse order
 * and reported to the main window by element name. A click is reported only when the left button
 * is released over the element it was pressed on, and pressed_ carries that name between the two
 * events. hovered_ names the element under the pointer and drives the hover highlight.
 */
#include "app/skin_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <algorithm>

#include "model/palette.h"
#include "shell/main_window.h"

namespace {

// Scrollbar positions run from 0 to this value: the thumb is drawn at position / kScrollMaximum of
// the bar's width, and a pointer x maps back into the same range.
constexpr int kScrollMaximum = 10000;
/// The smallest letter a text element shrinks to so that its words fit its box.
constexpr int kSmallestTextPixels = 8;

QColor colourOf(const std::optional<Rgb>& colour, Rgb fallback) {
  return QColor(colour.value_or(fallback));
}

// Default yields the caller's fallback, so buttons stay centred and text stays left-aligned and
// vertically centred unless the skin says otherwise.
Qt::Alignment alignmentOf(const SkinLook& look, Qt::Alignment fallback) {
  switch (look.align) {
    case SkinAlign::Center:
      return Qt::AlignCenter;
    case SkinAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case SkinAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case SkinAlign::Default:
      break;
  }
  return fallback;
}

// Both glyphs span 10 pixels around the box centre; the Minimise line sits 4 pixels below it, and
// any other glyph draws nothing.
void drawGlyph(QPainter& painter, SkinGlyph glyph, const QRect& box) {
  painter.setPen(QPen(QColor(kText), 1.6));
  const QPointF centre = QRectF(box).center();
  if (glyph == SkinGlyph::Close) {
    painter.drawLine(centre + QPointF(-5, -5), centre + QPointF(5, 5));
    painter.drawLine(centre + QPointF(-5, 5), centre + QPointF(5, -5));
  } else if (glyph == SkinGlyph::Minimise) {
    painter.drawLine(centre + QPointF(-5, 4), centre + QPointF(5, 4));
  }
}

}  // namespace

SkinSurface::SkinSurface(Tfm_main& window, const SkinForm& form, const UiModel& model,
                         QWidget* parent)
    : QWidget(parent), window_(window), form_(form), model_(model) {
  setObjectName(QString::fromStdString(form.name));
  // Without mouse tracking, move events would arrive only while a button is held, and neither
  // hover highlighting nor move reports would work.
  setMouseTracking(true);
  resize(form.width, form.height);
}

QRect SkinSurface::boundsOf(const SkinElementSpec& element) const {
  const UiElement* shown = model_.find(element.name);
  // The model's bounds win only when the model has the element and its bounds are set; otherwise
  // the skin file's bounds are used.
  const Rect bounds = shown != nullptr && shown->bounds ? *shown->bounds : element.bounds;
  return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

const SkinElementSpec* SkinSurface::elementAt(QPoint point) const {
  // Walks from last to first, so where elements overlap the one painted last is hit. Elements the
  // model hides cannot be hit, and elements the model lacks count as visible.
  for (auto element = form_.elements.rbegin(); element != form_.elements.rend(); ++element) {
    const UiElement* shown = model_.find(element->name);
    if (shown != nullptr && !shown->visible) continue;
    if (boundsOf(*element).contains(point)) return &*element;
  }
  return nullptr;
}

void SkinSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), colourOf(form_.look.background, kSurface));
  for (const SkinElementSpec& element : form_.elements) {
    const UiElement* shown = model_.find(element.name);
    if (shown != nullptr && !shown->visible) continue;
    paintElement(painter, element);
  }
}

void SkinSurface::paintElement(QPainter& painter, const SkinElementSpec& element) const {
  const QRect box = boundsOf(element);
  if (box.isEmpty() && element.kind != SkinKind::Fill) return;
  const UiElement* shown = model_.find(element.name);
  // An element missing from the model draws with empty text.
  const QString text = QString::fromStdString(shown != nullptr ? shown->text : "");
  QFont font = painter.font();
  const SkinLook& look = element.look;
  font.setPixelSize(look.size);
  painter.setFont(font);
  switch (element.kind) {
    case SkinKind::Picture: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(colourOf(look.background, kRaisedSurface));
      painter.drawRoundedRect(QRectF(box), 4, 4);
      if (look.border) {
        painter.setPen(QColor(*look.border));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the one-pixel pen lies inside the box instead of straddling its
        // edge.
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      }
      break;
    }
    case SkinKind::Button: {
      const bool hovered = hovered_ == element.name;
      if (look.background) {
        painter.setPen(colourOf(look.border, kBorder));
        painter.setBrush(QColor(*look.background));
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
      }
      if (hovered) {
        painter.setPen(Qt::NoPen);
        // Drawn over the background, so the hover colour covers it: red for a close button, the
        // hover surface for all others.
        painter.setBrush(QColor(look.glyph == SkinGlyph::Close ? kRed : kHoverSurface));
        painter.drawRoundedRect(QRectF(box), 4, 4);
      }
      // Close and Minimise buttons show only their glyph and never the element's text.
      if (look.glyph == SkinGlyph::Close || look.glyph == SkinGlyph::Minimise) {
        drawGlyph(painter, look.glyph, box);
        break;
      }
      painter.setPen(QColor(kText));
      QRect textBox = box.adjusted(6, 0, -6, 0);
      painter.drawText(textBox, alignmentOf(look, Qt::AlignCenter), text);
      if (look.glyph == SkinGlyph::Menu) {
        // The menu arrow is a downward triangle 8 pixels wide and 4 tall, with its tip 8 pixels
        // inside the right edge and 2 pixels below the centre.
        const QPointF tip(box.right() - 8, box.center().y() + 2);
        QPainterPath arrow;
        arrow.moveTo(tip + QPointF(-4, -4));
        arrow.lineTo(tip + QPointF(4, -4));
        arrow.lineTo(tip);
        arrow.closeSubpath();
        painter.fillPath(arrow, QColor(kText));
      }
      break;
    }
    case SkinKind::Text: {
      painter.setPen(colourOf(look.colour, kText));
      // Profile names such as "iPod(320×240)MPEG-4 Codec" hold words wider than their box.
      QTextOption option(alignmentOf(look, Qt::AlignLeft | Qt::AlignVCenter));
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      // A long name ("ASF-Advanced Streaming Format(*.asf)") takes a smaller letter rather
      // than lines cut off at the bottom of its box.
      painter.save();
      QFont font = painter.font();
      // Measures the wrapped text in a box as wide as the element and 10,000 pixels tall, and
      // takes one pixel off the letter until the height fits or the size reaches
      // kSmallestTextPixels. For example, a 14-pixel name that needs three lines in a two-line box
      // steps to 13, then 12, and so on. The save and restore keep the shrunken font from carrying
      // over to the next element.
      while (font.pixelSize() > kSmallestTextPixels &&
             painter.boundingRect(QRectF(box.left(), 0, box.width(), 1e4), text, option).height() >
                 box.height()) {
        font.setPixelSize(font.pixelSize() - 1);
        painter.setFont(font);
      }
      painter.drawText(QRectF(box), text, option);
      painter.restore();
      break;
    }
    case SkinKind::Fill:
      painter.fillRect(box, colourOf(look.colour, kAccent));
      break;
    case SkinKind::Scrollbar: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(kRaisedSurface));
      // A radius of half the height gives the track round ends.
      painter.drawRoundedRect(QRectF(box), box.height() / 2.0, box.height() / 2.0);
      const int position = shown != nullptr ? shown->position : 0;
      // For example, position 2500 on a bar at left 10 and 200 pixels wide gives share 0.25 and a
      // thumb centre at x 60; positions outside 0..10000 are pinned to the ends.
      const double share = std::clamp(position, 0, kScrollMaximum) / double(kScrollMaximum);
      const QPointF thumb(box.left() + share * box.width(), box.center().y() + 0.5);
      painter.setBrush(QColor(isEnabled() ? kAccent : kDimmedText));
      painter.drawEllipse(thumb, box.height() * 0.7, box.height() * 0.7);
      break;
    }
    case SkinKind::Area:
      break;
  }
}

int SkinSurface::scrollPositionAt(const SkinElementSpec& bar, int x) const {
  const QRect box = boundsOf(bar);
  if (box.width() <= 0) return 0;
  // This is the inverse of the thumb placement, rounded to the nearest step: on the same bar, x 60
  // gives 2500, and any x left or right of the bar gives 0 or 10000.
  const double share = std::clamp(double(x - box.left()) / box.width(), 0.0, 1.0);
  return static_cast<int>(share * kScrollMaximum + 0.5);
}

void SkinSurface::mouseMoveEvent(QMouseEvent* event) {
  const SkinElementSpec* element = elementAt(event->position().toPoint());
  const std::string name = element != nullptr ? element->name : std::string();
  // Repaints only when the element under the pointer changes, not on every move.
  if (name != hovered_) {
    hovered_ = name;
    update();
  }
  if (element != nullptr) window_.Skin1MouseMove(element->name);
  // A drag tracks the element the press began on, so the position keeps following the pointer even
  // after it leaves the bar; it is pinned to the bar's ends.
  if (!pressed_.empty() && (event->buttons() & Qt::LeftButton)) {
    const SkinElementSpec* bar = form_.find(pressed_);
    if (bar != nullptr && bar->kind == SkinKind::Scrollbar) {
      window_.Skin1ScrollTrack(bar->name, scrollPositionAt(*bar, event->position().toPoint().x()));
      update();
    }
  }
}

void SkinSurface::mousePressEvent(QMouseEvent* event) {
  const SkinElementSpec* element = elementAt(event->position().toPoint());
  const MouseButton button =
      event->button() == Qt::LeftButton ? MouseButton::Left : MouseButton::Other;
  if (element == nullptr) {
    // A press on the bare surface still closes what the window has popped up.
    window_.Skin1MouseDown({}, button);
    return;
  }
  // Kept for any button, so the release always reports MouseUp for it even when no click follows.
  pressed_ = element->name;
  window_.Skin1MouseDown(element->name, button);
  if (element->kind == SkinKind::Scrollbar && event->button() == Qt::LeftButton) {
    window_.Skin1ScrollTrack(element->name,
                             scrollPositionAt(*element, event->position().toPoint().x()));
    update();
  }
}

void SkinSurface::mouseReleaseEvent(QMouseEvent* event) {
  const SkinElementSpec* element = elementAt(event->position().toPoint());
  // std::exchange empties pressed_, so each press yields at most one MouseUp.
  const std::string pressed = std::exchange(pressed_, {});
  if (!pressed.empty()) window_.Skin1MouseUp(pressed);
  // A click needs a left-button release over the same element that took the press.
  if (element != nullptr && element->name == pressed && event->button() == Qt::LeftButton) {
    window_.Skin1Click(element->name);
  }
}

void SkinSurface::leaveEvent(QEvent*) {
  // Clearing the hover on leave keeps the highlight from lingering after the pointer has gone.
  hovered_.clear();
  update();
}
