// The nine reel symbols, named by their pictures: each is the character that stands for it on a
// reel's text and in the pay rules (the first nine characters of the font map).
#pragma once

enum TSymbol : char {
    Blank = ' ',
    TwoBars = '0',
    Plum = '1',
    ThreeBars = '2',
    Bell = '3',
    OneBar = '4',
    Cherry = '5',
    Orange = '6',
    Seven = '7',
};
