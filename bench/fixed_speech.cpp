// A stand-in for the board's speech scripts that takes a known time: it sleeps
// $KIVO_BENCH_SPEECH_MS milliseconds (100 unless set) and appends one line
// "START_NS END_NS TEXT" (CLOCK_MONOTONIC, from its first instruction to just
// before it exits) to speech.stamps in the working directory.
//
// It is built without the C library, its own entry point making the system
// calls itself: a program linked with the C library, even statically, spends
// about 0.4 ms here before main (its start-up code touches some 25 pages,
// each a page fault), which would count as the board's time. What this one
// costs before its first stamp is the exec itself, which the board does ask
// for.
#include <asm/unistd.h>
#include <fcntl.h>

namespace {

struct Time {
  long long sec;
  long long nsec;
};

#if defined(__x86_64__)
long call(long n, long a = 0, long b = 0, long c = 0, long d = 0) {
  long r;
  register long r10 __asm__("r10") = d;
  __asm__ volatile("syscall" : "=a"(r) : "a"(n), "D"(a), "S"(b), "d"(c), "r"(r10) : "rcx", "r11", "memory");
  return r;
}
constexpr long nr_gettime = __NR_clock_gettime;
constexpr long nr_sleep = __NR_clock_nanosleep;
#elif defined(__arm__)
long call(long n, long a = 0, long b = 0, long c = 0, long d = 0) {
  register long r7 __asm__("r7") = n;
  register long r0 __asm__("r0") = a;
  register long r1 __asm__("r1") = b;
  register long r2 __asm__("r2") = c;
  register long r3 __asm__("r3") = d;
  __asm__ volatile("svc 0" : "+r"(r0) : "r"(r7), "r"(r1), "r"(r2), "r"(r3) : "memory");
  return r0;
}
// The 64-bit time calls, which take the layout of Time.
constexpr long nr_gettime = __NR_clock_gettime64;
constexpr long nr_sleep = __NR_clock_nanosleep_time64;
#else
#error "the speech stand-in knows the system calls of x86_64 and arm only"
#endif

constexpr int monotonic = 1;      // CLOCK_MONOTONIC
constexpr int absolute_time = 1;  // TIMER_ABSTIME
constexpr long interrupted = -4;  // -EINTR

Time now() {
  Time t{0, 0};
  call(nr_gettime, monotonic, reinterpret_cast<long>(&t));
  return t;
}

long long ns(Time t) { return t.sec * 1000000000 + t.nsec; }

// The value of NAME=... among the environment's strings, or nullptr.
const char* environment_value(char** env, const char* name) {
  for (; *env; ++env) {
    const char* s = *env;
    const char* n = name;
    while (*n && *s == *n) ++s, ++n;
    if (!*n && *s == '=') return s + 1;
  }
  return nullptr;
}

long whole_number(const char* s) {
  long v = 0;
  while (*s >= '0' && *s <= '9') v = v * 10 + (*s++ - '0');
  return v;
}

// Appends the decimal digits of a non-negative number.
char* put_number(char* out, long long v) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

[[noreturn]] void leave(int status) {
  for (;;) call(__NR_exit_group, status);
}

}  // namespace

extern "C" [[noreturn]] void stand_in_main(long* stack) {
  long long start = ns(now());
  long argc = stack[0];
  char** argv = reinterpret_cast<char**>(stack + 1);
  char** env = argv + argc + 1;
  const char* ms_text = environment_value(env, "KIVO_BENCH_SPEECH_MS");
  long ms = ms_text ? whole_number(ms_text) : 100;
  long fd = call(__NR_openat, AT_FDCWD, reinterpret_cast<long>("speech.stamps"),
                 O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  Time wake = now();
  wake.sec += ms / 1000;
  wake.nsec += (ms % 1000) * 1000000;
  if (wake.nsec >= 1000000000) {
    wake.nsec -= 1000000000;
    ++wake.sec;
  }
  while (call(nr_sleep, monotonic, absolute_time, reinterpret_cast<long>(&wake), 0) == interrupted) {
  }
  char line[128];
  char* out = put_number(line, start);
  *out++ = ' ';
  out = put_number(out, ns(now()));
  *out++ = ' ';
  const char* text = argc > 1 ? argv[1] : "-";
  for (int i = 0; i < 64 && text[i]; ++i) *out++ = text[i];
  *out++ = '\n';
  if (fd >= 0 && call(__NR_write, fd, reinterpret_cast<long>(line), out - line) < 0) leave(1);
  leave(0);
}

// The entry point: the kernel leaves argc, argv and the environment on the
// stack, which stand_in_main reads from there.
#if defined(__x86_64__)
__asm__(".globl _start\n_start:\n  mov %rsp, %rdi\n  and $-16, %rsp\n  call stand_in_main\n");
#elif defined(__arm__)
__asm__(".globl _start\n_start:\n  mov r0, sp\n  bic sp, sp, #7\n  bl stand_in_main\n");
#endif
