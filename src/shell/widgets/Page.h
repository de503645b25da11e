#pragma once

#include "shell/core/FieldReader.h"
#include "shell/core/FpGuard.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QComboBox;

namespace Tessaro {

class TabStrip;

// A calculator page. It keeps the components it owns in creation order, which is the order the
// shared helpers (required fields, clearing, saving) walk them in. A page declares its rows (see
// PageBuilder), overrides the handlers it does differently and calls its arithmetic from
// BtnBerechnenClick through calculate().
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(const QString& objectName, QWidget* parent = nullptr);

    const QList<QObject*>& components() const { return m_components; }
    template<class T> T* own(T* component)
    {
        m_components.append(component);
        return component;
    }
    QObject* component(const QString& name) const;
    template<class T> T* get(const QString& name) const { return qobject_cast<T*>(component(name)); }

    // Runs before the page is shown by a button whose page needs it.
    virtual void Fix() { }
    // "Berechnen"; Enter in a field by default.
    virtual void BtnBerechnenClick() { }
    // The report the print button names: the page's, or the one of the shown tab panel.
    virtual QString reportName() const;

    // True while a calculation file is put back into the page. The clicks it replays are no
    // user's: a handler that would clear or convert fields leaves the restored values alone.
    bool restoring() const { return m_restoring; }
    void setRestoring(bool on) { m_restoring = on; }
    // The calculation file the page was last saved to or opened from; its reports are named
    // after it.
    const QString& calculationFile() const { return m_calculationFile; }
    void setCalculationFile(const QString& file) { m_calculationFile = file; }
    // After a calculation file was put back. A page whose state the saved values do not carry
    // whole (a pick-only chooser keeps its choice) makes itself consistent with them here.
    virtual void Restored() { }

    // Handler hooks. Enter in a field: by default the exit check, then the calculation. Leaving a
    // field: by default its exit check.
    virtual void PressEnter(QWidget* sender);
    virtual void FieldExit(QWidget* sender);
    // Which hooks a field takes part in; set by the builder, changed per field by a page.
    enum Hook
    {
        EnterHook = 1,
        ExitHook = 2
    };
    void setHooks(QWidget* field, int hooks);
    static int hooks(const QObject* field);

    // "Leeren": the shown tab panel on a tabbed page, else the whole page.
    virtual void BtnLeerenClick();
    void BtnPrintClick();

    // Tabs: the strip of a tabbed page and its handler; by default a click switches tabs.
    void setTabs(TabStrip* tabs) { m_tabs = tabs; }
    TabStrip* tabs() const { return m_tabs; }
    virtual void TabClick(int tab);
    // The shown tab panel ("Tab11", "Tab21", …); empty on a page without tabs.
    QString shownPanel() const;

    // Empties the fields of a panel (all of the page for an empty panel) but the exceptions and
    // the fields kept on clearing, and hides the warning.
    void clearPanel(const QString& panel, const QStringList& exceptions = {});
    // Whether every required field of the panel (the page for an empty one) is filled; with
    // warn, the first empty one says so on the warning line.
    bool requiredFilled(const QString& panel, bool warn = true) const;

    // One calculation: the required-field check of the whole page (or not), the guarded block,
    // and the failure warning when the block ends early. Returns whether the block ran through.
    enum class Required
    {
        Check,
        Skip
    };
    bool calculate(const std::function<void(GuardedBlock&)>& body, Required required = Required::Check);
    static QString failureText();

    // Field access for the arithmetic: the text, the number (a failure ends the block), the
    // result written with the decimals its row declares, and the verdict colour.
    QString text(const QString& name) const;
    Real in(const QString& name) const;
    QLineEdit* out(const QString& name) const;
    QString put(const GuardedBlock& g, const QString& name, Real value) const;
    void color(const QString& name, int winColor) const;
    // The same with the names as the page's sources spell them (UTF-8).
    QString text(const char* name) const { return text(QString::fromUtf8(name)); }
    Real in(const char* name) const { return in(QString::fromUtf8(name)); }
    QLineEdit* out(const char* name) const { return out(QString::fromUtf8(name)); }
    QString put(const GuardedBlock& g, const char* name, Real value) const
    {
        return put(g, QString::fromUtf8(name), value);
    }
    void color(const char* name, int winColor) const { color(QString::fromUtf8(name), winColor); }
    // The page's fields for the report filling: text and colour (0 for a field without one).
    FieldReader reader() const;

    // Standard buttons by their names: BtnSave, BtnOpen, BtnLeeren, BtnBerechnen, BtnPrint.
    void wireStandardButtons();
    // Wires a field for the hooks it takes part in.
    void wireField(QWidget* field, int hooks);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QObject*> m_components;
    TabStrip* m_tabs = nullptr;
    bool m_restoring = false;
    QString m_calculationFile;
};

} // namespace Tessaro
