#include "window/formplaces.h"

#include <QHash>

namespace velnor {

namespace {

constexpr unsigned LT = AnchorLeft | AnchorTop;
constexpr unsigned LTR = AnchorLeft | AnchorTop | AnchorRight;
constexpr unsigned TR = AnchorTop | AnchorRight;

QVector<ControlPlace> buildControls() {
    const auto c = [](const char* name, const char* parent, Align align, QRect design, unsigned anchors = LT,
                      int inset = 0) {
        return ControlPlace{QString::fromLatin1(name), QString::fromLatin1(parent), align, anchors, design, inset};
    };
    const Align none = Align::None;
    const Align top = Align::Top;
    const Align bottom = Align::Bottom;
    const Align left = Align::Left;
    const Align right = Align::Right;
    const Align client = Align::Client;
    return {
        c("Panel4", "fMain", left, {0, 61, 148, 528}),
        c("pExit", "Panel4", none, {11, 200, 126, 21}, LT, 1),
        c("pContents", "Panel4", none, {11, 68, 126, 21}, LT, 1),
        c("pHome", "Panel4", none, {11, 46, 126, 21}, LT, 1),
        c("pBooks", "Panel4", none, {11, 112, 126, 21}, LT, 1),
        c("pArhiva", "Panel4", none, {11, 178, 126, 21}, LT, 1),
        c("pSamples", "Panel4", none, {11, 134, 126, 21}, LT, 1),
        c("pReferC", "Panel4", none, {11, 90, 126, 21}, LT, 1),
        c("pSearch", "Panel4", none, {11, 156, 126, 21}, LT, 1),
        c("Panel21", "Panel4", bottom, {0, 487, 148, 41}),
        c("Label7", "Panel21", none, {19, 28, 105, 13}),
        c("Panel22", "Panel4", top, {0, 0, 148, 20}),
        c("Label8", "Panel22", none, {19, -8, 105, 13}),
        c("Label9", "Panel22", none, {43, -4, 57, 13}),
        c("Panel6", "fMain", bottom, {0, 589, 825, 10}),
        c("Panel2", "fMain", top, {0, 0, 825, 61}),
        c("Panel7", "Panel2", left, {0, 0, 148, 61}),
        c("Label1", "Panel7", none, {9, -9, 46, 74}),
        c("Label2", "Panel7", none, {53, -9, 40, 74}),
        c("Label3", "Panel7", none, {91, -9, 52, 74}),
        c("Label4", "Panel7", none, {6, 37, 141, 16}),
        c("Label5", "Panel7", none, {4, 35, 141, 16}),
        c("Label6", "Panel7", none, {5, 36, 141, 16}),
        c("Panel8", "Panel2", client, {148, 0, 657, 61}),
        c("Panel9", "Panel8", top, {0, 0, 657, 9}),
        c("Panel10", "Panel8", top, {0, 9, 657, 24}),
        c("Panel3", "Panel8", top, {0, 33, 657, 18}),
        c("Panel1", "Panel2", right, {805, 0, 20, 61}),
        c("btnExit", "Panel1", none, {0, 1, 18, 18}),
        c("Panel11", "fMain", client, {148, 61, 677, 528}),
        c("webBrowser", "Panel11", client, {0, 0, 677, 528}),
        c("pXSearch", "Panel11", client, {0, 0, 677, 528}, LT, 2),
        c("ListBox", "pXSearch", client, {33, 146, 611, 270}),
        c("Panel5", "pXSearch", top, {2, 2, 673, 113}),
        c("eSearchedWorld", "Panel5", none, {280, 64, 117, 21}, LTR),
        c("Panel13", "Panel5", top, {0, 0, 673, 32}),
        c("Panel14", "Panel5", top, {0, 32, 673, 10}),
        c("Panel15", "Panel14", bottom, {0, 9, 673, 1}),
        c("Panel16", "Panel5", bottom, {0, 103, 673, 10}),
        c("Panel17", "Panel16", top, {0, 0, 673, 1}),
        c("Panel18", "Panel5", left, {0, 42, 279, 61}),
        c("Image1", "Panel18", none, {140, 8, 130, 45}),
        c("Panel19", "Panel5", right, {398, 42, 275, 61}),
        c("btnSearch", "Panel19", none, {6, 20, 59, 23}),
        c("Panel12", "pXSearch", left, {2, 146, 31, 270}),
        c("Panel20", "pXSearch", right, {644, 146, 31, 270}),
        c("Panel23", "pXSearch", top, {2, 115, 673, 31}),
        c("Panel24", "pXSearch", bottom, {2, 416, 673, 110}),
        c("btnOpenSelFile", "Panel24", none, {464, 8, 177, 23}, TR, 1),
        c("pViewFile", "fMain", client, {148, 61, 677, 528}, LT, 2),
        c("Panel34", "pViewFile", left, {2, 69, 16, 422}),
        c("Panel35", "pViewFile", right, {658, 69, 17, 422}),
        c("Panel36", "pViewFile", top, {2, 34, 673, 35}),
        c("btnCloseViewTop", "Panel36", none, {568, 6, 86, 23}, TR, 1),
        c("Panel37", "pViewFile", bottom, {2, 491, 673, 35}),
        c("btnCloseViewBot", "Panel37", none, {568, 4, 86, 23}, TR, 1),
        c("richViewFile", "pViewFile", client, {18, 69, 640, 422}),
        c("pViewFileTitle", "pViewFile", top, {2, 2, 673, 32}),
    };
}

} // namespace

QSize FormPlaces::designSize() {
    return QSize(825, 599);
}

const QVector<ControlPlace>& FormPlaces::controls() {
    static const QVector<ControlPlace> all = buildControls();
    return all;
}

int FormPlaces::indexOf(const QString& name) {
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < controls().size(); ++i) {
            h.insert(controls()[i].name, i);
        }
        return h;
    }();
    return index.value(name, -1);
}

QVector<QRect> FormPlaces::arrange(const QSize& window) {
    const QVector<ControlPlace>& all = controls();
    QVector<QRect> places(all.size());
    // Parents come before their children, so each parent is placed before its children are.
    QVector<QString> parents{QStringLiteral("fMain")};
    for (const ControlPlace& p : all) {
        if (!parents.contains(p.name)) {
            parents.append(p.name);
        }
    }
    for (const QString& parent : parents) {
        QVector<int> members;
        QVector<LayoutChild> children;
        for (int i = 0; i < all.size(); ++i) {
            if (all[i].parent == parent) {
                members.append(i);
                children.append(LayoutChild{all[i].align, all[i].anchors, all[i].design});
            }
        }
        if (members.isEmpty()) {
            continue;
        }
        const int self = indexOf(parent);
        const QVector<QRect> placed =
            self < 0 ? arrangeChildren(children, designSize(), window, 0)
                     : arrangeChildren(children, all[self].design.size(), places[self].size(), all[self].bevelInset);
        for (int k = 0; k < members.size(); ++k) {
            places[members[k]] = placed[k];
        }
    }
    return places;
}

QRect FormPlaces::inWindow(const QVector<QRect>& places, const QString& name) {
    int i = indexOf(name);
    if (i < 0) {
        return QRect();
    }
    QRect r = places[i];
    for (int p = indexOf(controls()[i].parent); p >= 0; p = indexOf(controls()[p].parent)) {
        r.translate(places[p].topLeft());
    }
    return r;
}

} // namespace velnor
