/* ex07_pointeri.c - pointeri: adrese, interschimbare, aritmetica, pointeri la functii */
#include <stdio.h>
#include <stdlib.h>

static void interschimba(int *a, int *b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

static int comparaCrescator(const void *a, const void *b)
{
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

int main(void)
{
    int x = 3, y = 8;
    int v[] = {42, 7, 19, 3, 25};
    int n = (int)(sizeof v / sizeof v[0]);
    int *p = &x;
    int **pp = &p;
    int *q;
    int i;

    printf("x = %d, *p = %d, **pp = %d\n", x, *p, **pp);
    *p = 5;
    printf("dupa *p = 5: x = %d\n", x);

    interschimba(&x, &y);
    printf("dupa interschimba(&x, &y): x = %d, y = %d\n", x, y);

    printf("\nParcurgere cu aritmetica de pointeri: ");
    for (q = v; q < v + n; q++) {
        printf("%d ", *q);
    }
    printf("\nv[2] = %d si *(v + 2) = %d sunt acelasi lucru\n", v[2], *(v + 2));
    printf("intre &v[4] si &v[0] sunt %d elemente\n", (int)(&v[4] - &v[0]));

    qsort(v, (size_t)n, sizeof v[0], comparaCrescator); /* pointer la functie */
    printf("\nDupa qsort: ");
    for (i = 0; i < n; i++) {
        printf("%d ", v[i]);
    }
    printf("\n");

    p = NULL;
    if (p == NULL) {
        printf("Un pointer NULL nu se dereferentiaza niciodata.\n");
    }
    return 0;
}
