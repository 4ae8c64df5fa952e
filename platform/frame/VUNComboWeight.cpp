#include "VUNComboWeight.h"

VUN_IMPLEMENT_CLASS(VUNComboWeight, VUNKindImplementation, VUNComboIndex, "VUNNull")

VUNComboWeight::VUNComboWeight(VUNDialog* parent, const VUNString& key, unsigned long long style,
                               int firstOption, int secondOption)
    : VUNComboIndex(parent, key, style, 1, kLastThickness, firstOption, secondOption) {}

VUNComboWeight::~VUNComboWeight() = default;
