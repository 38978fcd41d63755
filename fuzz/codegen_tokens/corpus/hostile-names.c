/*$state("gain factor")*/k/**/ = /*$in("in put")*/u/**/ * 2;
/*$out("9 lives")*/y/**/ = 0;
