#!/usr/bin/perl
# Lists the functions the given C++ files declare or define, one a line:
#   name<TAB>file:line[<TAB>override]
# A function is a name with a return type before it and a parameter list
# after it, at namespace or class scope ("QString JobNames::full(const
# QString &name) const", "static Side other()"); "override" marks one that
# overrides a virtual function (the base's caller calls it without naming
# it). Constructors and destructors have no return type, so they are not
# listed; nor is anything inside a function's body, nor a variable made
# with arguments ("const QString name(QStringLiteral(...))"). Comments,
# string and character literals and preprocessor lines are blanked first,
# so a name in a comment or a caption counts for nothing.
#
#   tools/function-names.pl --uncalled FILES
# lists instead the functions of src/ among them that nothing names: no
# call, no address taken, no mention in src/, tests/, bench/ or fuzz/
# beyond their own declarations and definitions. A name that another
# function shares counts as named, and an override is called by its base's
# caller, so neither is listed: what is listed has no caller.
use strict;
use warnings;

# Words that stand before a name without being its return type.
my %notType = map { $_ => 1 } qw(
  return new delete else case throw co_return co_yield co_await sizeof alignof
  decltype typeid goto emit and or not operator using typedef explicit friend
  virtual static inline constexpr consteval constinit const volatile extern
  if while for switch do template typename class struct enum union namespace
  public private protected default noexcept override final mutable register
  signals slots Q_SIGNALS Q_SLOTS Q_INVOKABLE);

# Names the standard library calls an allocator by.
my %calledByTheLibrary = map { $_ => 1 } qw(allocate deallocate construct destroy);

my $uncalled = @ARGV && $ARGV[0] eq '--uncalled';
shift @ARGV if $uncalled;

my $parens;
$parens = qr/\((?:[^()]++|(??{$parens}))*\)/;

my %mentions; # of each word, in every file (--uncalled)
my @functions; # [name, file:line, overrides]

local $/;
for my $file (@ARGV) {
    open my $in, '<', $file or die "$file: $!\n";
    my $text = <$in>;
    close $in;
    # Comments and raw strings keep their line breaks, so lines still count.
    $text =~ s{ (//[^\n]*) | (/\*.*?\*/) | (R"(\w*)\(.*?\)\4") | "(?:\\.|[^"\\\n])*" | '(?:\\.|[^'\\\n])*' }
              { defined $1 ? '' : defined $2 ? $2 =~ s/[^\n]//gr : defined $3 ? $3 =~ s/[^\n]//gr : '""' }gsxe;
    $text =~ s/^[ \t]*#(?:[^\n]*\\\n)*[^\n]*$//mg;
    if ($uncalled) {
        $mentions{$1}++ while $text =~ /\b([A-Za-z_]\w*)/g;
    }

    # Which braces open a namespace, class, struct or union (whose insides
    # declare functions) and which open anything else (a body, a list of
    # values, an enumeration): a declaration counts only in the first.
    my @scopes; # true for a namespace or class
    my $last = 0; # where the text since the last brace or semicolon begins
    my @declarable; # [start, end) ranges at namespace or class scope
    my $depth = 0; # of parentheses: braces in a parameter or argument list
                   # (a default "= {}", a lambda) part nothing
    while ($text =~ /[(){};]/g) {
        my $at = pos($text) - 1;
        my $c = substr($text, $at, 1);
        if ($c eq '(' || $c eq ')') {
            $depth += $c eq '(' ? 1 : $depth > 0 ? -1 : 0;
            next;
        }
        next if $depth > 0;
        my $inScope = !grep { !$_ } @scopes;
        push @declarable, [$last, $at] if $inScope;
        if ($c eq '{') {
            my $head = substr($text, $last, $at - $last);
            push @scopes, ($head =~ /\b(?:namespace|class|struct|union)\b[^()=]*$/ || $head =~ /\bextern\s*""\s*$/) ? 1 : 0;
        } elsif ($c eq '}') {
            pop @scopes;
        }
        $last = $at + 1;
    }
    push @declarable, [$last, length $text];

    for my $range (@declarable) {
        my ($start, $end) = @$range;
        my $part = substr($text, $start, $end - $start);
        while ($part =~ /(?: \b(\w+)\s+ | (?<![-&|*])[A-Za-z_>]\s*(?:[*&](?![*&])|>) \s* ) ((?:\w+\s*::\s*)*) \b([A-Za-z_]\w*)\s*($parens)/gx) {
            my ($before, $qualifier, $name, $parameters) = ($1, $2, $3, $4);
            my ($nameAt, $after) = ($-[3], substr($part, $+[0]));
            next if defined $before && ($notType{$before} || $before =~ /^\d/);
            next if $notType{$name};
            my @scopeNames = split /\s*::\s*/, $qualifier;
            next if @scopeNames && $scopeNames[-1] eq $name; # a constructor defined outside its class
            # A variable made with arguments: they begin with a value, or
            # with a call.
            next if $parameters =~ /^\(\s*(?:[^\w\s):]|\w+\s*\(|\d)/;
            my $line = 1 + (substr($text, 0, $start + $nameAt) =~ tr/\n//);
            my $overrides = $after =~ /^[^;{=]*?\b(?:override|final)\b/;
            push @functions, [$name, "$file:$line", $overrides];
        }
    }
}

if (!$uncalled) {
    print "$_->[0]\t$_->[1]", ($_->[2] ? "\toverride" : ''), "\n" for @functions;
    exit 0;
}
my (%sites, %overridden, %where);
for (@functions) {
    my ($name, $place, $overrides) = @$_;
    $sites{$name}++;
    $overridden{$name} = 1 if $overrides;
    push @{$where{$name}}, $place if $place =~ m{^src/};
}
for my $name (sort keys %where) {
    next if $overridden{$name} || $calledByTheLibrary{$name};
    print "$name\t@{$where{$name}}\n" if $mentions{$name} <= $sites{$name};
}
