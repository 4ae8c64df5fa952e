/*
 * Stores a part's name and unowned pointers to its representation and its father part.
 */
#include "VUNScenePart.h"

VUN_IMPLEMENT_CLASS(VUNScenePart, VUNKindImplementation, VUNBaseUnknown, "VUNNull")

VUNScenePart::VUNScenePart(std::string name, VUN3DBagRep* rep, VUNScenePart* father)
    : name_(std::move(name)), rep_(rep), father_(father) {}

VUNScenePart::~VUNScenePart() = default;
