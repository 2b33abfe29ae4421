/*
 * Builds the fixed-size "About" window: a logo scaled to fit the window, three centred text lines,
 * three invisible buttons over the logo that each open a web page in the desktop's browser, and a
 * Close button. The constructor reads the logo once into m_logo, and paintEvent scales it on every
 * paint. The window deletes itself when closed.
 */
#include "aboutform.h"

#include "paths.h"

#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The window's fixed size. The label widths, the link column and the Close button are all placed
// from these two numbers.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Makes one centred plain-text label as wide as the window less 10 pixels on each side. A bold
// line is 12 points and 28 pixels high; any other line keeps the default font and is 22 pixels
// high.
QLabel *textLine(QWidget *parent, const QString &name, const QString &text, int top, bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    if (bold) {
        font.setPointSize(12);
        font.setBold(true);
    }
    label->setFont(font);
    label->setGeometry(10, top, kWidth - 20, bold ? 28 : 22);
    return label;
}

} // namespace

AboutForm::AboutForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About VELTRANE"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);

    // A missing or unreadable logo leaves the window plain.
    const QString logoPath = resolvePathNocase(Paths::root(), QStringLiteral("MasterLogo.Jpg"));
    // An empty result means no logo file matched, so nothing is read and m_logo stays null.
    if (!logoPath.isEmpty()) {
        QImageReader reader(logoPath);
        // With auto-transform off, the picture is drawn as stored, without applying any
        // orientation tag it carries.
        reader.setAutoTransform(false);
        // A failed read gives a null image and so a null pixmap, which paintEvent treats as no
        // logo.
        m_logo = QPixmap::fromImage(reader.read());
    }

    textLine(this, QStringLiteral("Label1"), QStringLiteral("SOLVANE                3D Foot Mesh Viewer"), 220, true);
    textLine(this, QStringLiteral("Label2"), QStringLiteral("Veltrane Orthotic Systems Ltd."), 256, false);
    textLine(this, QStringLiteral("Label3"), QStringLiteral("Version 2.08h              March 2019"), 282, false);

    // Rows 0 to 2 stack the areas 50 pixels apart from y = 30, each 44 pixels high. Row 2 spans
    // 130 to 174, above the first text line at 220.
    linkArea(QStringLiteral("Label4"), QStringLiteral("Support web site"), supportPage(), 0);
    linkArea(QStringLiteral("Label5"), QStringLiteral("Downloads"), downloadsPage(), 1);
    linkArea(QStringLiteral("Label6"), QStringLiteral("Supplies shop"), shopPage(), 2);

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command1"));
    close->setAccessibleName(close->text());
    // Placed 100 pixels from the right and 40 from the bottom: at (380, 320), 88 by 28.
    close->setGeometry(kWidth - 100, kHeight - 40, 88, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

QUrl AboutForm::supportPage()
{
    return QUrl(QStringLiteral("https://www.veltrane.example/support"));
}
QUrl AboutForm::downloadsPage()
{
    return QUrl(QStringLiteral("https://www.veltrane.example/downloads"));
}
QUrl AboutForm::shopPage()
{
    return QUrl(QStringLiteral("https://shop.veltrane.example/"));
}

QPushButton *AboutForm::linkArea(const QString &name, const QString &accessibleName, const QUrl &url, int row)
{
    // Invisible over the logo, but still a button: reachable by keyboard and
    // named for screen readers.
    auto *area = new QPushButton(this);
    area->setObjectName(name);
    area->setAccessibleName(accessibleName);
    area->setToolTip(url.toString());
    area->setFlat(true);
    area->setCursor(Qt::PointingHandCursor);
    area->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // x = 480 - 200 = 280, so each 180-wide area ends 20 pixels short of the right edge.
    area->setGeometry(kWidth - 200, 30 + row * 50, 180, 44);
    // The URL is captured by value, so the slot keeps its own copy after this call returns.
    connect(area, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
    return area;
}

void AboutForm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The background is filled first, so a window with no logo is still painted plain.
    painter.fillRect(rect(), palette().window());
    if (m_logo.isNull())
        return;
    // The logo is scaled to the window keeping its aspect ratio, then centred. A 960 by 540 logo
    // becomes 480 by 270 and is drawn at (0, 45).
    const QPixmap fitted = m_logo.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted);
}
