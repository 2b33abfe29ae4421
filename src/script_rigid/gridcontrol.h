#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <QComboBox>

// The rigid window's prescription grid "Grid1": a table whose row 0 is its
// header and whose data rows are numbered from 1, each cell holding a text,
// a back colour, a font and a kind (plain, drop-down list or tick box).
// Values pass in and out as texts only.
//
// It reports three events: a cell was clicked (cellClick, the cell then in
// Grid_Active_Cell), a drop-down cell is about to show its list (listOpen,
// filled through the Grid_List_* operations while it is raised, afresh at
// every opening) and the user changed a cell's value (cellChanged; texts
// set from code never raise it).
class GridControl : public QTableWidget
{
    Q_OBJECT
public:
    enum class Kind { Plain = 0, List = 1, Tick = 2 };

    explicit GridControl(QWidget *parent = nullptr);

    // Structure and contents.
    void Grid_Clear();
    void Grid_Set_Rows(int rows); // the header row included
    void Grid_Set_Cols(int columns);
    // Appends a row whose TAB-separated fields fill columns 1, 2, 3, ...
    void Grid_Add_Row(const QString &fields);
    // The same with the fields apart, so a text holding a TAB stays whole.
    void Grid_Add_Row(const QStringList &fields);
    int gridRows() const { return rowCount() + 1; }

    QString Grid_Cell_Text(int row, int column) const;
    void setGridCellText(int row, int column, const QString &text);

    // Looks and kinds.
    void Grid_Cell_Back_Colour(int row, int column, const QColor &colour);
    void Grid_Cell_Bold(int row, int column);
    void Grid_Cell_Font_Size(int row, int column, double points);
    void Grid_Cell_Kind(int row, int column, Kind kind);
    Kind cellKind(int row, int column) const;
    // A plain cell edited as several lines (the notes).
    void gridCellMultiline(int row, int column, bool on);
    // The texts that stand for no value in a several-line cell ("None" in
    // the notes): its editor opens with such a text selected, so that
    // typing replaces it.
    void gridCellPlaceholders(int row, int column, const QStringList &placeholders);
    void Grid_Column_Width(int column, int width);
    // Widens a column, never narrows it, so every text it holds shows whole.
    void gridColumnFit(int column);
    // 14 aligns right (the labels), anything else left.
    void Grid_Column_Alignment(int column, int code);
    // A locked column is never edited (index, labels, units).
    void gridColumnLocked(int column, bool locked);
    bool columnLocked(int column) const;

    // As wide as a table asks, and tall enough for every row: the window
    // opens showing as many of them as the screen has room for.
    QSize sizeHint() const override;

    // Painting off during a rebuild; one repaint after it.
    void Grid_Redraw(bool on);
    void Grid_Refresh();

    struct ActiveCell
    {
        int row = 0;
        int column = 0;
        QString text;
    };
    ActiveCell Grid_Active_Cell() const { return m_active; }

    // The drop-down list of the cell being edited; nothing happens while no
    // list is open.
    void Grid_List_Clear();
    void Grid_List_Add_Item(const QString &text);
    void Grid_List_Select(int index);
    void Grid_List_Font_Size(double points);

    // Takes what an open editor holds into its cell (raising cellChanged
    // as the user's edit would) and closes it, so a half-typed value is
    // never left out of a reading of the grid.
    void commitOpenEditor();
    // Closes an open editor without taking what it holds.
    void discardOpenEditor();

    // The text a user's change replaced, while cellChanged is raised: a
    // change the grid's owner refuses puts it back.
    QString replacedText() const { return m_replaced; }

    // The open editor and drop-down list, if any.
    QWidget *openEditor() const { return m_editor; }
    QComboBox *openList() const { return m_list; }

    // Ticked: "True" in any capitals, or a leading number other than 0.
    static bool isTicked(const QString &text);

signals:
    void cellClick();
    void listOpen(int row);
    void cellChanged(int row, int column);

protected:
    // F4 and Alt+Down on a list cell that is only selected drop its list
    // down, as a click does; an open editor's list takes them itself.
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class GridCellDelegate;

    // Opens the editor of a list cell and drops its list down, the cell's
    // entry chosen.
    void dropDownList(int row, int column);

    QTableWidgetItem *cell(int row, int column) const;
    QTableWidgetItem *ensureCell(int row, int column);
    // A user's new text for a cell: set, then reported when it differs.
    void userSets(int row, int column, const QString &text);

    Qt::Alignment alignment(int column) const;

    ActiveCell m_active;
    QList<Qt::Alignment> m_alignments;
    QList<bool> m_locked;
    QPointer<QComboBox> m_list;
    QPointer<QWidget> m_editor;
    int m_listSelected = -1;
    QString m_replaced;
};
