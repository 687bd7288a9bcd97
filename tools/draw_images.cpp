// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's pictures: the tally-mark icon in green (application) and blue
// (record files) in 16, 32, 48 and 256 pixels, and the About picture (78 x 79, 24-bit);
// and the same icon for the desktop's icon theme, in every size the theme is given and as
// a scalable SVG drawn from the same geometry.
// Run: telvaro_draw_images <output folder> [<icon theme folder>]. The PNG files of the
// first folder are kept in res/images, the theme (hicolor/...) in res/desktop/icons.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Four upright strokes struck through by one slanting stroke, in a square box.
struct Tally {
    explicit Tally(const QRectF& box)
        : s(box.width()),
          width(std::max(1.6, s * 0.085)),
          outlineWidth(width + std::max(1.0, s * 0.035)) {
        const double top = box.top() + s * 0.16;
        const double bottom = box.bottom() - s * 0.16;
        const double left = box.left() + s * 0.22;
        const double step = s * 0.18;
        for (int i = 0; i < 4; ++i) {
            const double x = left + i * step;
            lines.push_back({QPointF(x, top), QPointF(x, bottom)});
        }
        lines.push_back({QPointF(box.left() + s * 0.08, bottom - s * 0.08),
                         QPointF(box.right() - s * 0.08, top + s * 0.08)});
    }
    double s;
    double width;         // of the coloured stroke
    double outlineWidth;  // of the darker line under it (from 24 pixels up)
    std::vector<QLineF> lines;
};

void DrawTally(QPainter& p, const QRectF& box, const QColor& colour) {
    const Tally t(box);
    auto strokes = [&](const QPen& pn) {
        p.setPen(pn);
        for (const QLineF& line : t.lines) p.drawLine(line);
    };
    if (t.s >= 24) strokes(QPen(colour.darker(160), t.outlineWidth, Qt::SolidLine, Qt::RoundCap));
    strokes(QPen(colour, t.width, Qt::SolidLine, Qt::RoundCap));
}

// The large icon as SVG: the same strokes on a 256-unit canvas.
QByteArray IconSvg(const QColor& colour) {
    const Tally t(QRectF(0, 0, 256, 256));
    QByteArray svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    auto group = [&](const QColor& c, double w) {
        svg += QStringLiteral(
                   "  <g fill=\"none\" stroke=\"%1\" stroke-width=\"%2\" "
                   "stroke-linecap=\"round\">\n")
                   .arg(c.name())
                   .arg(w, 0, 'f', 2)
                   .toUtf8();
        for (const QLineF& l : t.lines) {
            svg += QStringLiteral("    <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"/>\n")
                       .arg(l.x1(), 0, 'f', 2)
                       .arg(l.y1(), 0, 'f', 2)
                       .arg(l.x2(), 0, 'f', 2)
                       .arg(l.y2(), 0, 'f', 2)
                       .toUtf8();
        }
        svg += "  </g>\n";
    };
    group(colour.darker(160), t.outlineWidth);
    group(colour, t.width);
    svg += "</svg>\n";
    return svg;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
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
QImage AboutPicture() {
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
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> [<icon theme folder>]\n", argv[0]);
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
    ok &= AboutPicture().save(out.filePath("hakkinda.png"));
    if (argc == 3) {
        // The names the desktop knows them by: the program's id, and the document type's
        // icon name (its MIME type with "-" for "/").
        const QDir theme(QString::fromLocal8Bit(argv[2]));
        const QString app = QStringLiteral("io.github.ruvank.telvaro");
        const QString doc = QStringLiteral("application-x-telvaro-document");
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QString dir = QStringLiteral("hicolor/%1x%1/").arg(size);
            ok &= QDir().mkpath(theme.filePath(dir + "apps")) &&
                  Icon(size, green).save(theme.filePath(dir + "apps/" + app + ".png"));
            ok &= QDir().mkpath(theme.filePath(dir + "mimetypes")) &&
                  Icon(size, blue).save(theme.filePath(dir + "mimetypes/" + doc + ".png"));
        }
        ok &= WriteFile(theme.filePath("hicolor/scalable/apps/" + app + ".svg"), IconSvg(green));
        ok &=
            WriteFile(theme.filePath("hicolor/scalable/mimetypes/" + doc + ".svg"), IconSvg(blue));
    }
    return ok ? 0 : 1;
}
