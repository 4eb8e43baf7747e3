// The archive's records made from the catalogue description: articles with
// their outline picture, solid outline and template fields; plate templates
// with their outline picture and anchor slots; and the catalogue entries.
#pragma once

#include <memory>
#include <string>

#include "catalogue/CatalogueSource.h"
#include "core/archive/ArcInfo.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"

// A UTF-8 text in the code page of language (1 to 8); raises ECatalogueSource
// when the code page cannot hold one of its characters.
std::string InLanguage(const std::string& utf8, int language, const std::string& where);

// The article with its attribute presets applied; raises ECatalogueSource
// when it does not fit the slots of its plate.
std::unique_ptr<TArticolo> MakeArticle(const TCatalogueSource& src, const TArticleSpec& spec);
std::unique_ptr<TPiastra> MakePlate(const TPlateSpec& spec);

std::unique_ptr<TInfoFamiglia> MakeFamilyInfo(const TFamilySpec& spec);
std::unique_ptr<TInfoArticolo> MakeArticleInfo(const TArticleSpec& spec, int32_t offset);
