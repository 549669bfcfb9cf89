// The fatal report of a failed allocation, and deleting through a pointer.
#pragma once

class bitmap;
class picture;
class noise;

void check_alloc(void* ptr);  // ends the program with exit code 5 on null

void del(bitmap*& ptr);
void del(picture*& ptr);
void del(noise*& ptr);
