/*
 * Checks that carryOutEffects passes a decision's effects to an EffectCarrier in their order. A
 * recording carrier stands in for the window and answers whether a program started; that answer
 * decides whether the LeaveStayOnTop after it is still carried out.
 */
#include "links/effectcarrier.h"

#include <gtest/gtest.h>

namespace velnor {
namespace {

using Kind = LinkEffect::Kind;

// Notes every effect it is given; a program whose path says so does not start.
class RecordingCarrier final : public EffectCarrier {
public:
    bool carryOut(const LinkEffect& effect) override {
        // Noted before the answer is worked out, so a program that fails to start is in the list
        // too.
        carried.append(effect.kind);
        return effect.kind != Kind::StartProgram || effect.path != QStringLiteral("nu-porneste");
    }
    QVector<Kind> carried;
};

LinkEffect effect(Kind kind, const QString& path = QString()) {
    // The path is set by name afterwards, so its position among the fields does not matter here.
    LinkEffect e{kind, {}, {}, {}, {}, {}};
    e.path = path;
    return e;
}

// After a failed start just LeaveStayOnTop is dropped; the page request behind it must still
// arrive.
TEST(LinkEffects, decision_carriedOutInOrder_aProgramThatDidNotStartLeavesTheWindowOnTop) {
    const struct {
        const char* name;
        QVector<LinkEffect> effects;
        QVector<Kind> carried;
    } cases[] = {
        {"nothing", {}, {}},
        {"program started",
         {effect(Kind::StartProgram, "porneste"), effect(Kind::LeaveStayOnTop), effect(Kind::RequestCurrentPage)},
         {Kind::StartProgram, Kind::LeaveStayOnTop, Kind::RequestCurrentPage}},
        {"program not started",
         {effect(Kind::StartProgram, "nu-porneste"), effect(Kind::LeaveStayOnTop), effect(Kind::RequestCurrentPage)},
         {Kind::StartProgram, Kind::RequestCurrentPage}},
        {"missing program",
         {effect(Kind::MissingProgramBox), effect(Kind::RequestCurrentPage)},
         {Kind::MissingProgramBox, Kind::RequestCurrentPage}},
        {"search", {effect(Kind::Search), effect(Kind::ShowSearchPanel)}, {Kind::Search, Kind::ShowSearchPanel}},
        {"a box alone", {effect(Kind::InternetBox)}, {Kind::InternetBox}},
        {"source", {effect(Kind::OpenSource)}, {Kind::OpenSource}},
    };
    for (const auto& c : cases) {
        LinkDecision decision;
        decision.effects = c.effects;
        RecordingCarrier carrier;
        carryOutEffects(decision, carrier);
        EXPECT_EQ(carrier.carried, c.carried) << c.name;
    }
}

} // namespace
} // namespace velnor
