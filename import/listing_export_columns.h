// The columns of a File Exchange listing export, named and ordered as eBay writes them: the one
// list the sample inventory and the benchmarks' generated imports are built from.
#pragma once

#include <array>
#include <string_view>

namespace ozlyn {

inline constexpr std::array<std::string_view, 29> kListingExportColumns{
    "ItemID",
    "Title",
    "CustomLabel",
    "StartPrice",
    "Quantity",
    "ConditionDisplayName",
    "ConditionID",
    "CategoryName",
    "CategoryID",
    "PictureURL",
    "GalleryURL",
    "ListingStatus",
    "SellFormat",
    "ListingDuration",
    "HandlingTime",
    "ShippingService1Option",
    "ShippingServiceCost1Option",
    "Location",
    "StartTime",
    "EndTime",
    "Description",
    "ItemSpecifics:Brand",
    "ItemSpecifics:Model",
    "ItemSpecifics:Storage Capacity",
    "ItemSpecifics:Color",
    "ItemSpecifics:Carrier",
    "ItemSpecifics:Lock Status",
    "ItemSpecifics:Battery Health",
    "Currency"};

}  // namespace ozlyn
