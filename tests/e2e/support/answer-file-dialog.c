/* Answers the application's native file dialog as a person would: waits for the dialog window
   with the given title, focuses it, types the path and presses Return, then waits until it
   has gone. Journeys run it under Xvfb, where no window manager hands out focus.

   answer-file-dialog TITLE PATH   (exit 0 when answered, 1 when the dialog never came or stayed) */
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static void pause_ms(long ms) {
  struct timespec wait = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&wait, NULL);
}

/* Windows come and go while the tree is walked; a request about one that has gone fails and is
   passed over instead of ending the program. */
static int ignore_error(Display *display, XErrorEvent *error) {
  (void)display;
  (void)error;
  return 0;
}

static int has_title(Display *display, Window window, const char *title) {
  char *name = NULL;
  int same = 0;
  if (XFetchName(display, window, &name) && name) {
    same = strcmp(name, title) == 0;
    XFree(name);
  }
  return same;
}

static Window find_window(Display *display, Window parent, const char *title) {
  Window root, up, *children = NULL;
  unsigned int count = 0;
  Window found = 0;
  if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
  for (unsigned int i = 0; i < count && !found; i++) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        has_title(display, children[i], title)) {
      found = children[i];
    } else {
      found = find_window(display, children[i], title);
    }
  }
  if (children) XFree(children);
  return found;
}

static Window wait_for_window(Display *display, const char *title, int present, long timeout_ms) {
  for (long waited = 0; waited <= timeout_ms; waited += 100) {
    Window window = find_window(display, DefaultRootWindow(display), title);
    if ((window != 0) == present) return present ? window : 1;
    pause_ms(100);
  }
  return 0;
}

static void press(Display *display, KeySym symbol, int with_control) {
  KeyCode code = XKeysymToKeycode(display, symbol);
  int shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
  KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
  KeyCode control = XKeysymToKeycode(display, XK_Control_L);
  if (with_control) XTestFakeKeyEvent(display, control, True, 0);
  if (shifted) XTestFakeKeyEvent(display, shift, True, 0);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  if (shifted) XTestFakeKeyEvent(display, shift, False, 0);
  if (with_control) XTestFakeKeyEvent(display, control, False, 0);
  XFlush(display);
  pause_ms(15);
}

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s TITLE PATH\n", argv[0]);
    return 2;
  }
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_error);
  Window dialog = wait_for_window(display, argv[1], 1, 15000);
  if (!dialog) {
    fprintf(stderr, "no window titled \"%s\" appeared\n", argv[1]);
    return 1;
  }
  pause_ms(500); /* the chooser fills its widgets after mapping */
  XRaiseWindow(display, dialog);
  XSetInputFocus(display, dialog, RevertToParent, CurrentTime);
  XSync(display, False);
  pause_ms(300);
  /* Ctrl+L shows the location entry with focus in both kinds of chooser; Ctrl+A replaces what
     it holds (the save dialog's suggested name). */
  press(display, XK_l, 1);
  pause_ms(200);
  press(display, XK_a, 1);
  for (const char *c = argv[2]; *c; c++) press(display, (KeySym)(unsigned char)*c, 0);
  pause_ms(200);
  press(display, XK_Return, 0);
  if (!wait_for_window(display, argv[1], 0, 10000)) {
    fprintf(stderr, "the dialog \"%s\" is still open\n", argv[1]);
    return 1;
  }
  XCloseDisplay(display);
  return 0;
}
