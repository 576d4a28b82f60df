// Every picture the program loads by file name, with its size: drawn by
// the generator into the program folder and checked by the tests.
#pragma once

#include <iterator>

namespace cave::images {

struct PictureSpec {
    const char* file; // relative to the program's "Images/" folder
    int width;
    int height;
};

inline constexpr PictureSpec kPictures[] = {
    // large ribbon and form buttons
    {"visa32x32.bmp", 32, 32},
    {"new32x32.bmp", 32, 32},
    {"open32x32.bmp", 32, 32},
    {"tirebouc32x32.bmp", 32, 32},
    {"barre32x32.bmp", 32, 32},
    {"couverts32x32.bmp", 32, 32},
    {"next32x32.bmp", 32, 32},
    {"prev32x32.bmp", 32, 32},
    {"first32x32.bmp", 32, 32},
    {"last32x32.bmp", 32, 32},
    {"jumelles32x32.bmp", 32, 32},
    {"barique32x32.bmp", 32, 32},
    {"params32x32.bmp", 32, 32},
    {"grid32x32.bmp", 32, 32},
    {"theme32x32.bmp", 32, 32},
    {"charts32x32.bmp", 32, 32},
    {"etiqgoulot32x32.bmp", 32, 32},
    {"print32x32.bmp", 32, 32},
    {"humans32x32.bmp", 32, 32},
    {"note2032x32.bmp", 32, 32},
    {"close32x32.bmp", 32, 32},
    {"aide32x32.bmp", 32, 32},
    {"chateau32x32.bmp", 32, 32},
    {"crayon32x32.bmp", 32, 32},
    {"erase32x32.bmp", 32, 32},
    {"cancel32x32.bmp", 32, 32},
    {"save32x32.bmp", 32, 32},
    {"plus32x32.bmp", 32, 32},
    {"AB32x32.bmp", 32, 32},
    {"cal32x32.bmp", 32, 32},
    {"select32x32.bmp", 32, 32},
    {"lettres32x32.bmp", 32, 32},
    {"search32x32.bmp", 32, 32},
    // small buttons
    {"croix16x16.bmp", 16, 16},
    {"add16x16.bmp", 16, 16},
    {"add2.bmp", 16, 16},
    {"delete2.bmp", 16, 16},
    {"new.bmp", 24, 24},
    {"edit24_h.bmp", 24, 24},
    {"cross24.bmp", 24, 24},
    {"save24.bmp", 24, 24},
    {"Undo-2.bmp", 24, 24},
    {"close.bmp", 24, 24},
    {"15.bmp", 24, 24},
    {"arrow_down_blue.bmp", 24, 24},
    {"arrow_up_blue.bmp", 24, 24},
    {"arrow_down_blue24.bmp", 24, 24},
    // score pictures, full and empty, and tab icons
    {"etoile20x20_jaune.bmp", 20, 20},
    {"etoile20x20_vide.bmp", 20, 20},
    {"verrerougeh20.bmp", 20, 20},
    {"verrevideh20.bmp", 20, 20},
    {"Heart-Red.bmp", 20, 20},
    {"Heart-Border-Dark.bmp", 20, 20},
    {"note_verre_on.bmp", 20, 20},
    {"note_verre_off.bmp", 20, 20},
    {"grappebleu20x20.bmp", 20, 20},
    {"grappeclair20x20.bmp", 20, 20},
    {"grappegris20x20.bmp", 20, 20},
    {"add20x20.bmp", 20, 20},
    {"moins20x20.bmp", 20, 20},
    {"etoile_in.bmp", 20, 20},
    {"etoile_out.bmp", 20, 20},
    // drink indicator: keep, start drinking, drink
    {"indic_garder21.bmp", 21, 21},
    {"indic_commencer21.bmp", 21, 21},
    {"indic_boire21.bmp", 21, 21},
    // report pictures
    {"BtleBleueHoriz.bmp", 40, 40},
    {"BtleBleueInclinee.bmp", 40, 40},
    {"BtleBleueDroite.bmp", 40, 40},
    {"printersetup1.jpg", 160, 120},
    {"flechebleu.jpg", 96, 48},
    // language flags
    {"flag_fr.png", 16, 11},
    {"flag_en.png", 16, 11},
    // bottles of the types of drink
    {"bottles/bottle_red.bmp", 30, 15},
    {"bottles/bottle_white.bmp", 30, 15},
    {"bottles/bottle_sweet.bmp", 30, 15},
    {"bottles/bottle_rose.bmp", 30, 15},
    {"bottles/bottle_sparkling.bmp", 30, 15},
    {"bottles/bottle_champagne.bmp", 30, 15},
    {"bottles/bottle_fortified.bmp", 30, 15},
    {"bottles/bottle_clavelin.bmp", 30, 15},
    {"bottles/bottle_spirits.bmp", 30, 15},
    {"bottles/bottle_other.bmp", 30, 15},
};

inline constexpr int kPictureCount = int(std::size(kPictures));

} // namespace cave::images
