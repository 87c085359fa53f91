#include "window/formaccessible.h"

#include "window/fieldaccessible.h"
#include "window/formcontrol.h"
#include "window/panelbutton.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace velnor {

namespace {

constexpr const char* DecorativeProperty = "velnorDecorative";
constexpr const char* TopToBottomProperty = "velnorTopToBottom";
constexpr const char* RoleProperty = "velnorRole";

// The children a screen reader is shown: child widgets that are not windows of their own and do
// not merely decorate.
QList<QWidget*> shownChildren(const QWidget* parent) {
    QList<QWidget*> shown;
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && !FormAccessible::isDecorative(widget)) {
            shown.append(widget);
        }
    }
    if (parent->property(TopToBottomProperty).toBool()) {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    }
    return shown;
}

// A widget whose decorative children stay off the bus.
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return int(shownChildren(widget()).size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = shownChildren(widget());
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children[index]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || !child->object()->isWidgetType()) {
            return -1;
        }
        return int(shownChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A painted control: its role, its caption as its name, a button's press action.
class FormControlAccessible final : public ContainerAccessible {
public:
    explicit FormControlAccessible(FormControl* control) : ContainerAccessible(control, control->accessibleRole()) {}

    FormControl* control() const { return static_cast<FormControl*>(widget()); }

    QAccessible::Role role() const override { return control()->accessibleRole(); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = control()->accessibleName();
            return name.isEmpty() ? control()->caption() : name;
        }
        return ContainerAccessible::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ContainerAccessible::state();
        if (control()->isKeyboardItem()) {
            s.focusable = true;
        }
        return s;
    }

    QStringList actionNames() const override {
        if (role() == QAccessible::Button) {
            return {pressAction()};
        }
        return ContainerAccessible::actionNames();
    }

    void doAction(const QString& action) override {
        if (role() == QAccessible::Button && action == pressAction()) {
            control()->click();
            return;
        }
        ContainerAccessible::doAction(action);
    }
};

// A panel button: a push button named by its caption with its press action, and focusable, since
// Tab reaches it (TabDetours) although its focus policy keeps a click from moving the focus.
class PanelButtonAccessible final : public QAccessibleWidget {
public:
    explicit PanelButtonAccessible(PanelButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? static_cast<PanelButton*>(widget())->caption() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            static_cast<PanelButton*>(widget())->click();
        }
    }
};

QAccessibleInterface* windowFactory(const QString& key, QObject* object) {
    if (auto* control = qobject_cast<FormControl*>(object)) {
        return new FormControlAccessible(control);
    }
    if (auto* button = qobject_cast<PanelButton*>(object)) {
        return new PanelButtonAccessible(button);
    }
    if (QAccessibleInterface* field = FieldAccessible::forObject(object)) {
        return field;
    }
    const QVariant role = object->property(RoleProperty);
    if (role.isValid() && object->isWidgetType()) {
        return new ContainerAccessible(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
    }
    if (key == QLatin1String("velnor::TfMain")) {
        return new ContainerAccessible(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void FormAccessible::install() {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(windowFactory);
    }
}

void FormAccessible::markDecorative(QWidget* widget) {
    widget->setProperty(DecorativeProperty, true);
}

void FormAccessible::setRole(QWidget* container, QAccessible::Role role) {
    container->setProperty(RoleProperty, int(role));
    // An interface made while the widget was being constructed, as a plain widget's, is made again.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(container);
    if (made != nullptr && made->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

void FormAccessible::readTopToBottom(QWidget* container) {
    container->setProperty(TopToBottomProperty, true);
}

bool FormAccessible::isDecorative(const QWidget* widget) {
    return widget->property(DecorativeProperty).toBool();
}

} // namespace velnor
