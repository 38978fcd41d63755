/*$in("u")**/ * /*$state("gain")**/ /*$type("u")**/ v;
