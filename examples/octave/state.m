% One state from the command line: the words of a keyword request, as
%
%   octave-cli examples/octave/state.m flag=6 P=1 h=2900
%
% prints one line "name value" per field of the answer, then the saturation
% temperature at atmospheric pressure. A refused request exits with status 1
% and the library's reason on standard error. The MEX function is found on
% the path: addpath of <prefix>/share/h2oprops/octave, or OCTAVE_PATH.
words = argv();
try
  s = h2oprops('state', strjoin(words', ' '));
catch err
  % Octave puts the function's name before the message; MATLAB does not.
  fprintf(2, '%s\n', regexprep(err.message, '^h2oprops: ', ''));
  exit(1);
end
for name = fieldnames(s)'
  value = s.(name{1});
  if ischar(value)
    printf('%s %s\n', name{1}, value);
  else
    printf('%s %.9g\n', name{1}, value);
  end
end
printf('TSAT(0.101325) %.9g\n', h2oprops('TSAT', 0.101325));
