// Draws the program's pictures: the tally-mark icon in green (application) and blue
// (record files) in 16, 32, 48 and 256 pixels, and the About picture (78 x 79, 24-bit).
// Run: telvaro_draw_images <output folder>. The PNG files it writes are kept in res/images.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cstdio>

namespace {

// Four upright strokes struck through by one slanting stroke.
void DrawTally(QPainter& p, const QRectF& box, const QColor& colour) {
    const double s = box.width();
    const double w = std::max(1.6, s * 0.085);  // stroke width
    QPen outline(colour.darker(160), w + std::max(1.0, s * 0.035), Qt::SolidLine, Qt::RoundCap);
    QPen pen(colour, w, Qt::SolidLine, Qt::RoundCap);
    const double top = box.top() + s * 0.16;
    const double bottom = box.bottom() - s * 0.16;
    const double left = box.left() + s * 0.22;
    const double step = s * 0.18;
    auto strokes = [&](const QPen& pn) {
        p.setPen(pn);
        for (int i = 0; i < 4; ++i) {
            const double x = left + i * step;
            p.drawLine(QPointF(x, top), QPointF(x, bottom));
        }
        p.drawLine(QPointF(box.left() + s * 0.08, bottom - s * 0.08),
                   QPointF(box.right() - s * 0.08, top + s * 0.08));
    };
    if (s >= 24) strokes(outline);
    strokes(pen);
}

QImage Icon(int size, const QColor& colour) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawTally(p, QRectF(0, 0, size, size), colour);
    return img;
}

// A ruled page of a record book with two tallies on it.
QImage Hakkinda() {
    QImage img(78, 79, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 79);
    sky.setColorAt(0, QColor(0xd8, 0xea, 0xf7));
    sky.setColorAt(1, QColor(0x9c, 0xc4, 0xe4));
    p.fillRect(img.rect(), sky);
    // The book: a green cover with a cream page.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1b, 0x6b, 0x34));
    p.drawRoundedRect(QRectF(9, 8, 60, 64), 3, 3);
    p.setBrush(QColor(0xfb, 0xf6, 0xe6));
    p.drawRect(QRectF(15, 11, 51, 58));
    p.setPen(QPen(QColor(0xc9, 0xd6, 0xe6), 1));
    for (int y = 21; y < 68; y += 8) p.drawLine(QPointF(17, y + 0.5), QPointF(64, y + 0.5));
    p.setPen(QPen(QColor(0xe0, 0x9c, 0x9c), 1));
    p.drawLine(QPointF(22.5, 12), QPointF(22.5, 68));
    DrawTally(p, QRectF(24, 14, 22, 22), QColor(0x1e, 0x8c, 0x3a));
    DrawTally(p, QRectF(42, 14, 22, 22), QColor(0x1e, 0x8c, 0x3a));
    DrawTally(p, QRectF(24, 38, 22, 22), QColor(0x1e, 0x8c, 0x3a));
    // A crescent in the corner.
    QPainterPath moon;
    moon.addEllipse(QPointF(60, 60), 9, 9);
    QPainterPath bite;
    bite.addEllipse(QPointF(64, 57), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xb9, 0x2b));
    p.drawPath(moon.subtracted(bite));
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QColor green(0x1e, 0x8c, 0x3a);
    const QColor blue(0x1f, 0x5f, 0xbf);
    bool ok = true;
    for (int size : {16, 32, 48, 256}) {
        ok &= Icon(size, green).save(out.filePath(QString("telvaro-%1.png").arg(size)));
        ok &= Icon(size, blue).save(out.filePath(QString("telvar-belge-%1.png").arg(size)));
    }
    ok &= Hakkinda().save(out.filePath("hakkinda.png"));
    return ok ? 0 : 1;
}
