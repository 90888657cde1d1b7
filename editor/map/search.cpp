/*
 * Wraps the document's picking, selection and drag-assignment functions around the mouse state
 * kept in TSearch. Pick fills PickList with the results of CollectHits and sets Current and Found.
 * ChooseHit then settles on one entry through the choice window or the test answerer, and the
 * remaining methods pass Current or their arguments on to the document-level functions of the same
 * names.
 */
#include "map/search.h"

#include <QComboBox>

#include <algorithm>

#include "document/geometry.h"
#include "map/selectfrom.h"
#include "widgets/mess.h"

TSearch::TSearch(Document& document, QObject* parent) : QObject(parent), Doc(document) {
    setObjectName(QStringLiteral("TSearch"));
}

bool TSearch::Pick(int x, int y, int mask, int nation, int mode) {
    PickList.Clear();
    Found = false;
    // Hits are gathered at MouseX/MouseY in map units; x and y are only the screen point where a
    // choice window opens.
    const std::vector<TPickRec> hits = CollectHits(Doc, Layers, MouseX, MouseY, Zoom, mask, nation);
    if (hits.empty()) return false;
    for (const TPickRec& hit : hits) PickList.Append(hit);
    Found = true;
    // With one hit, or in mode First, the first hit is taken without asking, and Hover lets
    // HoverChoice pick. Every other mode, Ask included, goes to ChooseHit.
    if (hits.size() == 1 || mode == First) {
        Current = hits.front();
        return true;
    }
    if (mode == Hover) {
        Current = hits[static_cast<size_t>(HoverChoice(hits))];
        return true;
    }
    return ChooseHit(x, y, QString());
}

bool TSearch::ChooseHit(int x, int y, const QString& caption) {
    if (PickList.Count() == 0) return false;
    if (PickList.Count() == 1) {
        PickList.Read(0, Current);
        return true;
    }
    QStringList entries;
    std::vector<bool> marked;
    for (int i = 0; i < PickList.Count(); ++i) {
        // Entries are the hits' descriptions read as Latin-1, and marked carries each hit's
        // Selected flag so the window can mark it.
        entries << QString::fromLatin1(
            GetText(PickList.Row(i)->Text).data(),
            static_cast<qsizetype>(GetText(PickList.Row(i)->Text).size()));
        marked.push_back(PickList.Row(i)->Selected);
    }
    int chosen = -1;
    // Without a choice window the static test answerer is asked; with neither, chosen stays -1 and
    // the call returns false.
    if (SelectFrom) {
        chosen = SelectFrom->Choose(x, y, entries, marked, caption);
    } else if (const TSelectFrom::TAnswerer& answer = TSelectFrom::Answerer()) {
        chosen = answer(entries, caption);
    }
    // An out-of-range answer counts as a cancel and leaves Current unchanged.
    if (chosen < 0 || chosen >= PickList.Count()) return false;
    PickList.Read(chosen, Current);
    return true;
}

void TSearch::SelectHit() {
    ::SelectHit(Doc, Current, Ctrl);
}

int TSearch::TargetMask(int mission, int flight) const {
    return ::TargetMask(Doc, mission, flight);
}

bool TSearch::Confirm(const QString& question) {
    // True only when the prompt returns 1.
    TMess& mess = MessBox ? *MessBox : Mess();
    return mess.Prompt(Owner, question, 3) == 1;
}

void TSearch::AssignAfterDrag(int mission, int flight, int waypoint, bool targetMarker,
                              bool airfieldMarker) {
    const int x = MouseScreen.x(), y = MouseScreen.y();
    // A target is assigned only when the user both chooses a hit and confirms; either way the
    // airfield step follows.
    if (targetMarker && ChooseHit(x, y, QStringLiteral("Target")) &&
        Confirm(QString::fromStdString(TargetQuestion(Current))))
        AssignTarget(Doc, mission, flight, waypoint, Current);
    if (airfieldMarker && ChooseHit(x, y, QStringLiteral("Airfield")) &&
        Confirm(QString::fromStdString(AirfieldQuestion(Current, waypoint)))) {
        AssignAirfield(Doc, mission, flight, waypoint, Current);
        // Returning here skips LeaveAirfield, so the waypoint keeps the airfield it was just
        // given. In every other case, including after a target was assigned, the waypoint is left
        // off its airfield at the clamped drop point.
        return;
    }
    // The drop point may lie on the background beside the map.
    LeaveAirfield(Doc, mission, flight, waypoint, std::clamp(MouseX, 0.0, double(MapUnits)),
                  std::clamp(MouseY, 0.0, double(MapUnits)));
}

TPickRec TSearch::DescribePlaceAt(int32_t X, int32_t Y) const {
    return ::DescribePlaceAt(X, Y);
}

TPickRec TSearch::FindById(int32_t id) const {
    return ::FindById(Doc, id);
}

void TSearch::FillTargetUnits(int32_t referenceId, int32_t mobileTargetId, QComboBox* list) const {
    ApplyTargetUnits(::FillTargetUnits(Doc, referenceId, mobileTargetId), list);
}

// A null list is ignored. Otherwise the list is rebuilt from scratch, then its selection and
// enabled state are taken from the fill.
void ApplyTargetUnits(const TTargetUnitsFill& fill, QComboBox* list) {
    if (!list) return;
    list->clear();
    for (const std::string& item : fill.Items) list->addItem(QString::fromStdString(item));
    list->setCurrentIndex(fill.Selected);
    list->setEnabled(fill.Enabled);
}
