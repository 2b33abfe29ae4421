/*
 * A modal PDF viewer. showPdfViewer stores the path in the PdfViewerFile static, gets a fresh
 * PdfForm from the window registry, runs it with exec, and unloads it afterwards. The PdfForm
 * constructor builds the button frames and the page view, then loads the file and draws page 1.
 * Each button reads its settings back from the text boxes (resolution, zoom, page), sets the
 * library's zoom and calls renderCurrentPage. That function replaces the PdfPicture image, resizes
 * the scroll ranges and clamps the page origin. PdfPicture paints the image at that origin and
 * reports resizes, so the ranges follow the window's size.
 */
#include "pdfform.h"

#include "numbers.h"
#include "printers.h"
#include "prompter.h"
#include "windowregistry.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

QString &PdfViewerFile()
{
    // A function-local static, made on first use and shared by every viewer; each load reads
    // whatever path was set last.
    static QString path;
    return path;
}

// ---------------------------------------------------------------- Picture1

PdfPicture::PdfPicture(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PdfPicture::clear()
{
    // A null image makes paintEvent draw nothing, so only the dark autofilled background shows.
    m_image = QImage();
    update();
}

void PdfPicture::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void PdfPicture::setOrigin(QPoint origin)
{
    m_origin = origin;
    update();
}

void PdfPicture::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The signal goes out after the base handler runs, so width() and height() already hold the
    // new size when updateScrollRanges reads them.
    emit resized();
}

void PdfPicture::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    // The form keeps the origin at or above and left of zero, so the image's top-left corner is
    // moved off-screen by the amount scrolled.
    painter.drawImage(m_origin, m_image);
}

// ---------------------------------------------------------------- PdfForm

namespace {

// A small picture for a button that has no caption: the theme's icon where
// the desktop has one, else a glyph drawn here.
QIcon buttonIcon(const char *themeName, const QString &glyph)
{
    // fromTheme returns a null icon when the desktop theme has no such name.
    const QIcon themed = QIcon::fromTheme(QLatin1String(themeName));
    if (!themed.isNull())
        return themed;
    // The fallback glyph is drawn at 24 by 24, the same size pictureButton gives its icons.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, glyph);
    return QIcon(pixmap);
}

QToolButton *pictureButton(QWidget *parent, const char *name, const QString &tip, const QIcon &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    return button;
}

QLineEdit *numberBox(QWidget *parent, const char *name, const QString &accessibleName, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    box->setFixedWidth(width);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

QGroupBox *frame(QWidget *parent, const QString &caption, const QList<QWidget *> &controls)
{
    auto *box = new QGroupBox(caption, parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 4);
    for (QWidget *control : controls)
        layout->addWidget(control);
    return box;
}

} // namespace

PdfForm::PdfForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PdfForm"));
    setWindowTitle(QStringLiteral("PDF Viewer"));
    setModal(true);
    resize(860, 980);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buildFrames());
    // A stretch factor of 1 gives all spare height to the page view and none to the button row.
    layout->addLayout(buildPageView(), 1);
    // Loading happens in the constructor, so PdfViewerFile must already hold the path before the
    // form is created; showPdfViewer sets it first.
    load();
}

QBoxLayout *PdfForm::buildFrames()
{
    // Each button acts as soon as it is made.
    auto button = [this](const char *name, const QString &tip, const QIcon &icon, auto action) {
        QToolButton *made = pictureButton(this, name, tip, icon);
        connect(made, &QToolButton::clicked, this, action);
        return made;
    };
    const QStyle *st = style();
    QToolButton *previous = button("Command1", QStringLiteral("Previous page"), st->standardIcon(QStyle::SP_ArrowLeft),
                                   &PdfForm::previousPage);
    QToolButton *next =
        button("Command2", QStringLiteral("Next Page"), st->standardIcon(QStyle::SP_ArrowRight), &PdfForm::nextPage);
    QToolButton *zoomIn = button("Command3", QStringLiteral("Zoom In"), buttonIcon("zoom-in", QStringLiteral("+")),
                                 [this] { zoomBy(1.1); });
    QToolButton *zoomOut = button("Command4", QStringLiteral("Zoom Out"),
                                  buttonIcon("zoom-out", QStringLiteral("\u2212")), [this] { zoomBy(0.9); });
    QToolButton *resolution =
        button("Command5", QStringLiteral("Resolution (doi)"), st->standardIcon(QStyle::SP_DialogApplyButton), [this] {
            readResolution();
            renderCurrentPage();
        });
    QToolButton *reset =
        button("Command6", QStringLiteral("Reset"), st->standardIcon(QStyle::SP_BrowserReload), &PdfForm::resetView);
    // reject closes the dialog, which ends exec in showPdfViewer.
    QToolButton *closeWindow =
        button("Command7", QStringLiteral("Exit"), st->standardIcon(QStyle::SP_DialogCloseButton), &QDialog::reject);
    QToolButton *printPages =
        button("Command8", QStringLiteral("Print"), buttonIcon("document-print", QStringLiteral("P")), &PdfForm::print);
    QToolButton *setup = button("Command9", QStringLiteral("Printer setup"),
                                buttonIcon("document-print-preview", QStringLiteral("S")), &PdfForm::printerSetup);

    m_text5 = numberBox(this, "Text5", QStringLiteral("Page"), 48);
    m_text6 = numberBox(this, "Text6", QStringLiteral("Page count"), 48);
    // Page count is shown only and cannot be typed into.
    m_text6->setReadOnly(true);
    m_text4 = numberBox(this, "Text4", QStringLiteral("Zoom"), 56);
    m_text1 = numberBox(this, "Text1", QStringLiteral("Res"), 56);

    auto *frames = new QHBoxLayout;
    frames->addWidget(frame(this, QStringLiteral("Page"), {previous, next, m_text5, m_text6}));
    frames->addWidget(frame(this, QStringLiteral("Zoom"), {zoomIn, zoomOut, m_text4}));
    frames->addWidget(frame(this, QStringLiteral("Print"), {printPages, setup}));
    frames->addWidget(frame(this, QStringLiteral("Reset"), {reset}));
    frames->addWidget(frame(this, QStringLiteral("Res"), {m_text1, resolution}));
    frames->addWidget(frame(this, QStringLiteral("Close"), {closeWindow}));
    frames->addStretch();
    return frames;
}

QGridLayout *PdfForm::buildPageView()
{
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_hbar->setObjectName(QStringLiteral("FlatScrollBar1"));
    m_hbar->setAccessibleName(QStringLiteral("Horizontal position"));
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_vbar->setObjectName(QStringLiteral("FlatScrollBar2"));
    m_vbar->setAccessibleName(QStringLiteral("Vertical position"));
    m_picture = new PdfPicture(this);
    connect(m_hbar, &QScrollBar::valueChanged, this, [this](int v) { scrolled(Qt::Horizontal, v); });
    connect(m_vbar, &QScrollBar::valueChanged, this, [this](int v) { scrolled(Qt::Vertical, v); });
    // The bars reach as far as the page overhangs the picture, which
    // changes with the window's size.
    connect(m_picture, &PdfPicture::resized, this, &PdfForm::updateScrollRanges);

    auto *view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(m_hbar, 0, 0);
    view->addWidget(m_picture, 1, 0);
    view->addWidget(m_vbar, 1, 1);
    return view;
}

void PdfForm::load()
{
    // Every load starts at 85 dpi, zoom 1.00 and page 1, both in the boxes and in the library.
    m_text1->setText(QStringLiteral("85"));
    m_text4->setText(QStringLiteral("1.00"));
    m_text5->setText(QStringLiteral("1"));
    m_zoom = 1.0;
    m_library.setZoom(1.0);
    readResolution();
    // The page is read back from the box that was just set, so it starts at 1.
    m_page = num::roundHalfEven(num::leadingNumber(m_text5->text()));

    m_result = m_library.open(PdfViewerFile());
    // A result equal to Encrypted is reported as possibly encrypted; a higher result is reported
    // as an error.
    if (m_result == PdfLibrary::Encrypted)
        reportResult(" Encrypted?");
    else if (m_result > PdfLibrary::Encrypted)
        reportResult(" Error");
    m_pageCount = m_library.pageCount();
    renderCurrentPage();
    // Rendering writes its own code into m_result, so a render result above 1 is reported here.
    if (m_result > 1)
        reportResult(" Error");
    m_text6->setText(QString::number(m_pageCount));

    // The first drawing can come before the window has its final size;
    // drawing once more after it has settled shows the page whole.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // The timer is single-shot: the page is redrawn once, 500 ms after loading.
    m_timer->setInterval(500);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &PdfForm::renderCurrentPage);
    m_timer->start();
}

void PdfForm::reportResult(const char *what)
{
    // The message shows the numeric code followed by the suffix, for example "iRet: <code> Error".
    UI().message(QStringLiteral("iRet: ") + QString::number(m_result) + QLatin1String(what), QStringLiteral("PDF"),
                 Prompter::Icon::Information);
}

PdfForm::~PdfForm() = default;

QPoint PdfForm::origin() const
{
    return m_picture->origin();
}

void PdfForm::readResolution()
{
    m_dpi = num::roundHalfEven(num::leadingNumber(m_text1->text()));
}

void PdfForm::renderCurrentPage()
{
    m_picture->clear();
    // render replaces m_result with its own code, so m_result holds the outcome of the latest
    // drawing.
    m_picture->setImage(m_library.render(m_dpi, m_page, &m_result));
    // The scroll ranges depend on the new image's size, so they are recomputed after each render.
    updateScrollRanges();
}

QSize PdfForm::overhang() const
{
    const QSize page = m_picture->image().size();
    // A page 1200 pixels wide in an 800-pixel picture overhangs by 400; a page smaller than the
    // picture gives 0.
    return QSize(qMax(0, page.width() - m_picture->width()), qMax(0, page.height() - m_picture->height()));
}

void PdfForm::placePage(QPoint origin)
{
    // The page moves no further than its far edge: the picture never
    // shows the empty background beyond the page.
    const QSize over = overhang();
    // With an overhang of 400, an x of -600 becomes -400 and an x of 30 becomes 0.
    m_picture->setOrigin(QPoint(qBound(-over.width(), origin.x(), 0), qBound(-over.height(), origin.y(), 0)));
}

void PdfForm::updateScrollRanges()
{
    // One position moves the page ten pixels times the zoom; the bars reach
    // just far enough to bring the page's far edge into the picture.
    const QSize over = overhang();
    // At zoom 1.0 the step is 10, so an overhang of 400 gives a range of 0 to 40. A zoom of zero
    // or less falls back to 1.
    const double step = 10.0 * (m_zoom > 0 ? m_zoom : 1.0);
    {
        // setRange can clamp a bar's value; blocking the signals keeps that from calling scrolled,
        // which would redraw and reset the other axis.
        const QSignalBlocker blockH(m_hbar);
        const QSignalBlocker blockV(m_vbar);
        m_hbar->setRange(0, int(std::ceil(over.width() / step)));
        m_vbar->setRange(0, int(std::ceil(over.height() / step)));
    }
    // The overhang may have shrunk, so the current origin is clamped again.
    placePage(m_picture->origin());
}

void PdfForm::previousPage()
{
    --m_page;
    // At page 1 the page stays at 1 and nothing is redrawn.
    if (m_page < 1) {
        m_page = 1;
        return;
    }
    m_text5->setText(QString::number(m_page));
    readResolution();
    renderCurrentPage();
}

void PdfForm::nextPage()
{
    ++m_page;
    // Past the last page, the page is set back to the count and nothing is redrawn.
    if (m_page > m_pageCount) {
        m_page = m_pageCount;
        return;
    }
    m_text5->setText(QString::number(m_page));
    readResolution();
    renderCurrentPage();
}

void PdfForm::zoomBy(double factor)
{
    // The factor starts from the box, so a typed zoom counts.
    m_zoom = num::leadingNumber(m_text4->text());
    readResolution();
    // Starting from "1.00", a zoom in sets m_zoom to 1.1 and the box to "1.10".
    m_zoom *= factor;
    m_text4->setText(num::formatFixed(m_zoom, 2));
    m_picture->clear();
    // The library gets the new zoom before rendering, so the new image is drawn at that zoom.
    m_library.setZoom(m_zoom);
    renderCurrentPage();
}

void PdfForm::resetView()
{
    m_zoom = 1.0;
    readResolution();
    m_text4->setText(QStringLiteral("1.00"));
    m_picture->clear();
    m_library.setZoom(1.0);
    m_picture->setOrigin(QPoint(0, 0));
    renderCurrentPage();
    // These calls emit valueChanged only when a bar was off zero, and then scrolled redraws at
    // offset 0.
    m_hbar->setValue(0);
    m_vbar->setValue(0);
}

void PdfForm::scrolled(Qt::Orientation orientation, int position)
{
    // One bar sets both offsets: moving it puts the other axis back to 0.
    const int offset = num::roundHalfEven(position * -10.0 * m_zoom);
    readResolution();
    m_picture->clear();
    m_picture->setOrigin(orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset));
    renderCurrentPage();
}

void PdfForm::print()
{
    // No dialog: the printer "Printer setup" chose, else the desktop's default.
    std::unique_ptr<QPrinter> byDefault = m_chosenPrinter ? nullptr : currentPrinters().defaultPrinter();
    QPrinter *printer = m_chosenPrinter ? m_chosenPrinter.get() : byDefault.get();
    if (!printer) {
        UI().message(QStringLiteral("No Printer has been Set Up: the PDF File was Not Printed"),
                     QStringLiteral("Print Error"), Prompter::Icon::Warning);
        return;
    }
    // All pages from 1 to the count are printed. With no pages, the result is 0 and the error
    // message is shown.
    m_result = m_pageCount >= 1 ? m_library.print(*printer, 1, m_pageCount, QStringLiteral("Insole Script")) : 0;
    if (m_result == 0)
        UI().message(QStringLiteral("Error Printing the PDf File"), QStringLiteral("Print Error"),
                     Prompter::Icon::Warning);
}

void PdfForm::printerSetup()
{
    // The choice holds for this window's later "Print"; a cancelled dialog
    // changes nothing.
    auto candidate = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter &printer = m_chosenPrinter ? *m_chosenPrinter : *candidate;
    if (UI().printDialog(printer) && !m_chosenPrinter)
        m_chosenPrinter = std::move(candidate);
}

// ---------------------------------------------------------------- commands

void registerPdfViewer()
{
    // The factory parents each new viewer to whichever window is active when it is made.
    windowRegistry().registerFactory(QStringLiteral("PdfForm"),
                                     [] { return new PdfForm(QApplication::activeWindow()); });
}

void showPdfViewer(const QString &path)
{
    // The factory is registered on demand, so a call made before start-up registration still
    // works.
    if (!windowRegistry().hasFactory(QStringLiteral("PdfForm")))
        registerPdfViewer();
    // Every showing is a fresh load, so a viewer left loaded is dropped first.
    windowRegistry().unload(QStringLiteral("PdfForm"));
    PdfViewerFile() = path;
    // A QPointer becomes null if the form is deleted, so a form the registry could not supply is
    // caught below.
    QPointer<PdfForm> form = windowRegistry().get<PdfForm>(QStringLiteral("PdfForm"));
    if (!form)
        return;
    form->exec();
    // The form is unloaded after exec returns, so the next showing builds and loads a new viewer.
    windowRegistry().unload(QStringLiteral("PdfForm"));
}
