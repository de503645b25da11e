/*
 * A ColumnFitter, owned by its table view as a child object, sizes each shown column to the
 * largest of its header hint, its content hint and the header's minimum section size. It then
 * shares the viewport's leftover width equally among the shown columns. A viewport resize refits
 * at once. The model's reset, layout, insert, remove, data and header signals refit once through a
 * zero-delay timer that merges a burst of them. Each fit rechecks the grid's model, so a model
 * swapped on the grid is rewired then.
 */
#include "shell/widgets/GridColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace Tessaro {

namespace {

    class ColumnFitter : public QObject
    {
    public:
        explicit ColumnFitter(QTableView* grid)
            : QObject(grid)
            , m_grid(grid)
        {
            // Interactive mode with no stretched last section leaves the widths to resizeSection
            // alone; a stretching or content-sized mode would override them.
            grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            grid->horizontalHeader()->setStretchLastSection(false);
            // The viewport's width, not the whole grid's, is the room the columns share, so its
            // resize is what triggers a refit.
            grid->viewport()->installEventFilter(this);
            watch(grid->model());
            fit();
        }

        // A new model (or none) brings its own signals.
        void watch(QAbstractItemModel* model)
        {
            // Drops every connection from the old model to this fitter, so a replaced model no
            // longer triggers fits.
            if (m_model)
                m_model->disconnect(this);
            m_model = model;
            if (!model)
                return;
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::columnsRemoved, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::later);
            connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::later);
        }

    protected:
        // Returns false, so the viewport still handles its own resize after the fit.
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (e->type() == QEvent::Resize && watched == m_grid->viewport())
                fit();
            return false;
        }

    private:
        // Many changes in a row (a whole list copied in) are fitted once.
        void later()
        {
            // While a fit is queued, further signals add nothing; the flag is cleared before the
            // queued fit runs.
            if (m_pending)
                return;
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                fit();
            });
        }

        void fit()
        {
            // A model set on the grid after construction is noticed here and its signals are
            // wired.
            if (m_grid->model() != m_model)
                watch(m_grid->model());
            QHeaderView* header = m_grid->horizontalHeader();
            const int count = header->count();
            if (count == 0)
                return;
            std::vector<int> want(std::size_t(count), 0);
            long long total = 0;
            int shown = 0;
            for (int c = 0; c < count; ++c) {
                if (header->isSectionHidden(c))
                    continue;
                // Called through the base class, where sizeHintForColumn is public; the virtual
                // call still reaches the table view's own version.
                want[std::size_t(c)]
                    = std::max({ header->sectionSizeHint(c),
                                 static_cast<const QAbstractItemView*>(m_grid.data())->sizeHintForColumn(c),
                                 header->minimumSectionSize() });
                total += want[std::size_t(c)];
                ++shown;
            }
            // With every column hidden there is no share to divide, so the widths stay as they
            // are.
            if (shown == 0)
                return;
            const int room = m_grid->viewport()->width();
            // Shrinking happens only when the grid cannot scroll sideways; otherwise columns wider
            // than the room keep their wanted widths and the scroll bar takes the rest.
            const bool squeeze
                = total > room && m_grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
            // Spare width is zero whenever the wanted widths fill the room. Example: room 500 and
            // wants 100, 100, 200 give spare 100.
            const int spare = std::max(0, room - int(std::min<long long>(total, room)));
            int left = spare; // the last shown column takes what the equal shares leave over
            for (int c = 0, seen = 0; c < count; ++c) {
                if (header->isSectionHidden(c))
                    continue;
                int width = want[std::size_t(c)];
                if (squeeze) {
                    // Proportional scaling rounds down. Example: room 300 and wants 200 and 200
                    // give 150 each; odd ratios can leave the sum a few pixels under the room.
                    width = int(double(width) * room / double(total));
                } else {
                    // Integer shares of spare 100 over three columns are 33 and 33, and the last
                    // column takes the 34 left over, so the columns fill the room exactly.
                    const int share = ++seen == shown ? left : spare / shown;
                    width += share;
                    left -= share;
                }
                // At least one pixel, so a scaled-down column never collapses to zero width.
                header->resizeSection(c, std::max(1, width));
            }
        }

        QPointer<QTableView> m_grid;
        QPointer<QAbstractItemModel> m_model;
        bool m_pending = false;
    };

} // namespace

// The fitter is a child of the grid and is deleted with it; a null grid is ignored.
void fitColumnsToWidth(QTableView* grid)
{
    if (grid)
        new ColumnFitter(grid);
}

} // namespace Tessaro
