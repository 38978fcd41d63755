X
int a;
/* @X */ int b;
int b2;
   c(); /* X@ */
int d;
/* @X */
g();
