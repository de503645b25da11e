#pragma once

#include <QList>
#include <QWidget>

class QLineEdit;
class QComboBox;

namespace Tessaro {

// A calculator page. It keeps the components it owns in creation order, which is the order the
// shared helpers (required fields, clearing, saving) walk them in.
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(const QString& objectName, QWidget* parent = nullptr);

    const QList<QObject*>& components() const { return m_components; }
    template<class T>
    T* own(T* component)
    {
        m_components.append(component);
        return component;
    }
    QObject* component(const QString& name) const;
    template<class T>
    T* get(const QString& name) const
    {
        return qobject_cast<T*>(component(name));
    }

    // Runs before the page is shown by a button whose page needs it.
    virtual void Fix() { }
    // "Berechnen" and Enter in a field.
    virtual void BtnBerechnenClick() { }
    // The report the print button names; empty when the page prints nothing.
    virtual QString reportName() const { return {}; }

    // Standard wiring: exit check and Enter on an input edit or combo box, Enter on a result edit.
    void wireInput(QWidget* field);
    void wireResult(QLineEdit* field);
    // Standard buttons by their names: BtnSave, BtnOpen, BtnLeeren, BtnBerechnen, BtnPrint.
    void wireStandardButtons();

    virtual void BtnLeerenClick();
    void BtnPrintClick();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QObject*> m_components;
};

} // namespace Tessaro
