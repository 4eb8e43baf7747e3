#pragma once

// Registers the marker model's classes in start-up order: TBaseField (1100),
// TAttrMng (1110), TArticolo, TBaseOutline, TBaseSolid, TSolidOutline,
// TAnchorPoint, TCodeColorItem, TCodeColor, TPiastra, TTrPrj, TDescr, TGenRec,
// TGenMng, TFileSpool, TFilePiastraIdx.
void RegisterModelClasses();
