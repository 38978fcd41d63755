a /*$in("loop")**/ b /*$in("twice")**/ /*$in("self")**/ /*$type("self")**/ /*$in("open")**/ c
