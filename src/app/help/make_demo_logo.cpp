// solvane_make_demo_logo <file>
// Paints the demo working folder's made-up logo for the "About" window, the
// window's own size with the picture in its upper half (the window's text
// lines stand in the lower half). An existing file is left as it is.
#include "imagefile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <exception>

namespace {

QImage demoLogo()
{
    QImage logo(480, 360, QImage::Format_RGB32);
    logo.fill(QColor(246, 244, 238));
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);

    // A band across the upper half.
    QLinearGradient band(0, 0, 0, 190);
    band.setColorAt(0, QColor(40, 86, 140));
    band.setColorAt(1, QColor(90, 150, 200));
    painter.fillRect(QRect(0, 0, 480, 190), band);

    // An insole outline: a heel and a wider forefoot joined by the arch.
    QPainterPath sole;
    sole.moveTo(70, 170);
    sole.cubicTo(40, 165, 38, 120, 52, 95);
    sole.cubicTo(62, 70, 48, 40, 70, 22);
    sole.cubicTo(95, 5, 125, 25, 118, 55);
    sole.cubicTo(112, 85, 118, 120, 108, 150);
    sole.cubicTo(102, 168, 88, 172, 70, 170);
    painter.setPen(QPen(QColor(255, 255, 255), 3));
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawPath(sole);

    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(46);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(QRect(140, 40, 320, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SOLVANE"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(16);
    painter.setFont(line);
    painter.drawText(QRect(142, 100, 320, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Orthotic insole jobs"));
    painter.drawText(QRect(142, 124, 320, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Demo logo, made up for the demo"));
    return logo;
}

} // namespace

int main(int argc, char *argv[])
{
    // JPEG writing needs the image plugins, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: solvane_make_demo_logo <file>\n";
        return 2;
    }
    if (QFileInfo::exists(args.at(1)))
        return 0;
    try {
        saveImageFile(demoLogo(), args.at(1));
    } catch (const std::exception &error) {
        err << "solvane_make_demo_logo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
